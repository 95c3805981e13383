#include "view_layout.h"

#include <algorithm>

namespace container {
namespace {

ViewKind KindOf(ULONG attr) {
    if (attr & CV_DETAIL) {
        return ViewKind::kDetail;
    }
    if (attr & CV_TREE) {
        return ViewKind::kTree;
    }
    return attr & CV_FLOW ? ViewKind::kFlow : ViewKind::kRows;
}

SIZEL OrDefault(SIZEL size, LONG fallback) {
    return SIZEL{size.cx > 0 ? size.cx : fallback, size.cy > 0 ? size.cy : fallback};
}

bool Contains(const Box& box, LONG x, LONG y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

}  // namespace

void ViewLayout::Update(const RecordStore& store, const FieldColumns& columns, const CNRINFO& info,
                        const TextMeasure& measure, const LayoutInput& input) {
    const ULONG attr = info.flWindowAttr;
    if ((attr & ~(CA_OWNERDRAW | CA_TREELINE)) != (attr_ & ~(CA_OWNERDRAW | CA_TREELINE))) {
        ForgetWidths();
        scrollX_ = scrollY_ = 0;
    }
    attr_ = attr;
    kind_ = KindOf(attr);
    miniRecords_ = store.Kind() == RecordKind::kMini;
    showIcons_ = kind_ != ViewKind::kDetail && (attr & (CV_ICON | CV_NAME));
    icon_ = OrDefault(info.slBitmapOrIcon, attr & CV_MINI ? kDefaultIcon / 2 : kDefaultIcon);
    treeButton_ = OrDefault(info.slTreeBitmapOrIcon, 12);
    treeIndent_ = info.cxTreeIndent > 0 ? info.cxTreeIndent : kDefaultIndent;
    lineSpacing_ = std::max<LONG>(0, info.cyLineSpacing);
    if (measure.LineHeight() != lineHeight_) {
        ForgetWidths();
    }
    lineHeight_ = measure.LineHeight();
    LONG content = lineHeight_ + 2;
    if (showIcons_) {
        content = std::max(content, icon_.cy);
    }
    if (kind_ == ViewKind::kTree) {
        content = std::max(content, treeButton_.cy);
    }
    rowHeight_ = content + lineSpacing_;

    if (dirty_ || store.Generation() != storeGeneration_) {
        RebuildRows(store);
        MeasureRecords(measure);
        storeGeneration_ = store.Generation();
        columnsGeneration_ = ~0u;
    }
    if (kind_ == ViewKind::kDetail && columns.Generation() != columnsGeneration_) {
        MeasureColumns(columns, measure);
        columnsGeneration_ = columns.Generation();
    }
    dirty_ = false;
    PlaceAreas(info, measure, input);
}

void ViewLayout::RebuildRows(const RecordStore& store) {
    rows_.clear();
    depths_.clear();
    AddRows(store.FirstRoot(), 0);
}

void ViewLayout::AddRows(RecordNode* first, LONG depth) {
    for (RecordNode* node = first; node; node = node->next) {
        const ULONG attr = node->Record()->flRecordAttr;
        if (attr & CRA_FILTERED) {
            continue;
        }
        node->row = static_cast<ULONG>(rows_.size());
        rows_.push_back(node);
        depths_.push_back(depth);
        if (kind_ == ViewKind::kTree && (attr & CRA_EXPANDED) && node->firstChild) {
            AddRows(node->firstChild, depth + 1);
        }
    }
}

void ViewLayout::MeasureRecords(const TextMeasure& measure) {
    rowWidths_.resize(rows_.size());
    widestRecord_ = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        RecordNode* node = rows_[i];
        if (node->measuredEpoch != epoch_) {
            const char* text = ViewText(node->Record());
            node->textWidth = text ? measure.Width(text) : 0;
            node->measuredEpoch = epoch_;
        }
        rowWidths_[i] = RecordWidth(node, depths_[i]);
        widestRecord_ = std::max(widestRecord_, rowWidths_[i]);
    }
}

void ViewLayout::MeasureColumns(const FieldColumns& columns, const TextMeasure& measure) {
    columnBoxes_.clear();
    LONG left = 0;
    NumberDigits digits;
    for (PFIELDINFO field : columns.Visible()) {
        LONG width = static_cast<LONG>(field->cxWidth);
        if (width == 0) {
            width = measure.Width(FieldColumns::TitleText(*field));
            for (RecordNode* node : rows_) {
                width = std::max(
                    width, measure.Width(FieldColumns::DataText(*field, node->Record(), digits)));
            }
        }
        width += 2 * kCellPad + (field->flData & CFA_SEPARATOR ? 1 : 0);
        columnBoxes_.push_back(ColumnBox{field, left, width});
        left += width;
    }
}

void ViewLayout::PlaceAreas(const CNRINFO& info, const TextMeasure& measure,
                            const LayoutInput& input) {
    LONG top = input.windowHeight;
    titleArea_ = RECTL{0, top, input.windowWidth, top};
    if ((attr_ & CA_CONTAINERTITLE) && info.pszCnrTitle) {
        const LONG height = measure.LineHeight() + kTitleGap + (attr_ & CA_TITLESEPARATOR ? 1 : 0);
        titleArea_.yBottom = top - height;
        top -= height;
    }
    headingArea_ = RECTL{0, top, input.windowWidth - input.scrollBarWidth, top};
    if (kind_ == ViewKind::kDetail && (attr_ & CA_DETAILSVIEWTITLES)) {
        headingArea_.yBottom = top - (measure.LineHeight() + kTitleGap + 1);
        top = headingArea_.yBottom;
    }
    viewport_ =
        RECTL{0, input.scrollBarHeight, std::max<LONG>(0, input.windowWidth - input.scrollBarWidth),
              std::max<LONG>(input.scrollBarHeight, top)};

    if (kind_ == ViewKind::kFlow) {
        rowsPerColumn_ = std::max<LONG>(1, ViewportHeight() / rowHeight_);
        PlaceFlow();
        contentHeight_ =
            std::min<LONG>(rowsPerColumn_, static_cast<LONG>(rows_.size())) * rowHeight_;
    } else {
        rowsPerColumn_ = static_cast<LONG>(rows_.size());
        contentWidth_ = widestRecord_;
        if (kind_ == ViewKind::kDetail) {
            contentWidth_ =
                columnBoxes_.empty() ? 0 : columnBoxes_.back().left + columnBoxes_.back().width;
        }
        contentHeight_ = static_cast<LONG>(rows_.size()) * rowHeight_;
    }
    scrollX_ = std::clamp<LONG>(scrollX_, 0, MaxScrollX());
    scrollY_ = std::clamp<LONG>(scrollY_, 0, MaxScrollY());
}

void ViewLayout::PlaceFlow() {
    flowLeft_.clear();
    LONG left = 0;
    for (std::size_t first = 0; first < rows_.size(); first += rowsPerColumn_) {
        const std::size_t end = std::min(rows_.size(), first + rowsPerColumn_);
        LONG widest = 0;
        for (std::size_t i = first; i < end; ++i) {
            widest = std::max(widest, rowWidths_[i]);
        }
        flowLeft_.push_back(left);
        left += widest + kFlowGap;
    }
    flowLeft_.push_back(left);
    contentWidth_ = left;
}

const char* ViewLayout::ViewText(const RECORDCORE* record) const {
    if (miniRecords_ || (attr_ & CV_ICON && kind_ != ViewKind::kTree)) {
        return record->pszIcon;
    }
    if (kind_ == ViewKind::kTree) {
        return record->pszTree;
    }
    return attr_ & CV_NAME ? record->pszName : record->pszText;
}

LONG ViewLayout::IconLeft(LONG depth) const {
    if (kind_ == ViewKind::kTree) {
        return depth * treeIndent_ + treeButton_.cx + kIconGap;
    }
    return 0;
}

LONG ViewLayout::TextLeft(LONG depth) const {
    return IconLeft(depth) + (showIcons_ ? icon_.cx + kIconGap : 0);
}

LONG ViewLayout::RecordWidth(const RecordNode* node, LONG depth) const {
    return TextLeft(depth) + node->textWidth + 2 * kTextPad;
}

bool ViewLayout::Shows(const RecordNode* node) const {
    return node && node->inserted && node->row < rows_.size() && rows_[node->row] == node;
}

RecordBoxes ViewLayout::BoxesOf(const RecordNode* node) const {
    RecordBoxes boxes;
    if (!Shows(node)) {
        return boxes;
    }
    const ULONG row = node->row;
    LONG left = 0;
    LONG top = static_cast<LONG>(row) * rowHeight_;
    if (kind_ == ViewKind::kFlow) {
        left = flowLeft_[row / rowsPerColumn_];
        top = static_cast<LONG>(row % rowsPerColumn_) * rowHeight_;
    }
    const LONG bottom = top + rowHeight_ - lineSpacing_;
    const LONG depth = depths_[row];
    boxes.depth = depth;
    if (kind_ == ViewKind::kDetail) {
        boxes.whole = Box{0, top, contentWidth_, bottom};
        boxes.text = boxes.whole;
        if (!columnBoxes_.empty()) {
            boxes.text.right = columnBoxes_.front().width;
        }
        return boxes;
    }
    const LONG iconLeft = left + IconLeft(depth);
    if (showIcons_) {
        const LONG iconTop = top + (bottom - top - icon_.cy) / 2;
        boxes.icon = Box{iconLeft, iconTop, iconLeft + icon_.cx, iconTop + icon_.cy};
    }
    const LONG textLeft = left + TextLeft(depth);
    boxes.text = Box{textLeft, top, textLeft + node->textWidth + 2 * kTextPad, bottom};
    boxes.whole = Box{iconLeft, top, boxes.text.right, bottom};
    if (kind_ == ViewKind::kTree && node->firstChild) {
        const LONG buttonLeft = left + depth * treeIndent_;
        const LONG buttonTop = top + (bottom - top - treeButton_.cy) / 2;
        boxes.button =
            Box{buttonLeft, buttonTop, buttonLeft + treeButton_.cx, buttonTop + treeButton_.cy};
    }
    return boxes;
}

RecordNode* ViewLayout::RecordAt(LONG x, LONG y) const {
    if (x < 0 || y < 0 || rows_.empty()) {
        return nullptr;
    }
    std::size_t row = static_cast<std::size_t>(y / rowHeight_);
    if (kind_ == ViewKind::kFlow) {
        if (y >= rowsPerColumn_ * rowHeight_) {
            return nullptr;
        }
        auto it = std::upper_bound(flowLeft_.begin(), flowLeft_.end(), x);
        const std::size_t column = static_cast<std::size_t>(it - flowLeft_.begin()) - 1;
        row += column * static_cast<std::size_t>(rowsPerColumn_);
    }
    if (row >= rows_.size()) {
        return nullptr;
    }
    RecordNode* node = rows_[row];
    return Contains(BoxesOf(node).whole, x, y) ? node : nullptr;
}

std::vector<ULONG> ViewLayout::RowsIn(const Box& box) const {
    std::vector<ULONG> found;
    if (box.Empty() || rows_.empty()) {
        return found;
    }
    const LONG lastRow = static_cast<LONG>(rows_.size()) - 1;
    const LONG firstLine = std::max<LONG>(0, box.top / rowHeight_);
    const LONG lastLine = std::max<LONG>(0, (box.bottom - 1) / rowHeight_);
    if (kind_ != ViewKind::kFlow) {
        for (LONG row = firstLine; row <= std::min(lastLine, lastRow); ++row) {
            found.push_back(static_cast<ULONG>(row));
        }
        return found;
    }
    auto first = std::upper_bound(flowLeft_.begin(), flowLeft_.end(), box.left);
    auto last = std::upper_bound(flowLeft_.begin(), flowLeft_.end(), box.right - 1);
    const LONG firstColumn = std::max<LONG>(0, static_cast<LONG>(first - flowLeft_.begin()) - 1);
    const LONG lastColumn = static_cast<LONG>(last - flowLeft_.begin()) - 1;
    for (LONG column = firstColumn; column <= lastColumn; ++column) {
        for (LONG line = firstLine; line <= std::min(lastLine, rowsPerColumn_ - 1); ++line) {
            const LONG row = column * rowsPerColumn_ + line;
            if (row > lastRow) {
                break;
            }
            found.push_back(static_cast<ULONG>(row));
        }
    }
    return found;
}

LONG ViewLayout::MaxScrollX() const {
    return std::max<LONG>(0, contentWidth_ - ViewportWidth());
}

LONG ViewLayout::MaxScrollY() const {
    return std::max<LONG>(0, contentHeight_ - ViewportHeight());
}

LONG ViewLayout::ScrollBy(LONG dx, LONG dy) {
    const LONG oldX = scrollX_;
    const LONG oldY = scrollY_;
    scrollX_ = std::clamp<LONG>(scrollX_ + dx, 0, MaxScrollX());
    scrollY_ = std::clamp<LONG>(scrollY_ + dy, 0, MaxScrollY());
    return (scrollX_ - oldX) + (scrollY_ - oldY);
}

bool ViewLayout::ScrollIntoView(const RecordNode* node) {
    if (!Shows(node)) {
        return false;
    }
    const Box box = BoxesOf(node).whole;
    const LONG oldX = scrollX_;
    const LONG oldY = scrollY_;
    if (kind_ == ViewKind::kFlow) {
        if (box.right > scrollX_ + ViewportWidth()) {
            scrollX_ = box.right - ViewportWidth();
        }
        if (box.left < scrollX_) {
            scrollX_ = box.left;
        }
    } else {
        if (box.bottom > scrollY_ + ViewportHeight()) {
            scrollY_ = box.bottom - ViewportHeight();
        }
        if (box.top < scrollY_) {
            scrollY_ = box.top;
        }
    }
    scrollX_ = std::clamp<LONG>(scrollX_, 0, MaxScrollX());
    scrollY_ = std::clamp<LONG>(scrollY_, 0, MaxScrollY());
    return scrollX_ != oldX || scrollY_ != oldY;
}

RECTL ViewLayout::ToWindow(const Box& box) const {
    return RECTL{viewport_.xLeft + box.left - scrollX_, viewport_.yTop - (box.bottom - scrollY_),
                 viewport_.xLeft + box.right - scrollX_, viewport_.yTop - (box.top - scrollY_)};
}

POINTL ViewLayout::ToWorkspace(LONG windowX, LONG windowY) const {
    return POINTL{windowX - viewport_.xLeft + scrollX_, viewport_.yTop - 1 - windowY + scrollY_};
}

}  // namespace container
