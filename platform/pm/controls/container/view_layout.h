// Where every record of the current view lies: the rows (or flowed columns) of
// the view, the details columns, the viewport and the scroll position.
//
// Coordinates here are workspace coordinates: x to the right and y downward
// from the top left of the whole content. Finding the records of a rectangle
// and the rectangle of a record costs O(log n) or O(1), so painting and
// hit-testing are proportional to what is visible.
#pragma once

#include <os2.h>

#include <string_view>
#include <vector>

#include "field_columns.h"
#include "record_store.h"

namespace container {

class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual LONG Width(std::string_view text) const = 0;
    virtual LONG LineHeight() const = 0;
};

// A rectangle in workspace coordinates, top-down, right and bottom exclusive.
struct Box {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

// The parts of one record in its view.
struct RecordBoxes {
    Box whole;  // icon and text (the whole row in the details view)
    Box icon;   // empty when the view shows no icon
    Box text;
    Box button;  // tree expand/collapse button; empty when the record has no children
    LONG depth = 0;
};

struct ColumnBox {
    PFIELDINFO field;
    LONG left;
    LONG width;
};

// What the window gives the layout besides the records.
struct LayoutInput {
    LONG windowWidth = 0;
    LONG windowHeight = 0;
    LONG scrollBarWidth = 0;   // the vertical bar on the right
    LONG scrollBarHeight = 0;  // the horizontal bar at the bottom
};

enum class ViewKind { kRows, kFlow, kDetail, kTree };

inline constexpr LONG kTextPad = 3;   // between emphasis box and text
inline constexpr LONG kIconGap = 4;   // between icon and text
inline constexpr LONG kFlowGap = 8;   // between flowed columns
inline constexpr LONG kCellPad = 4;   // each side of a details cell
inline constexpr LONG kTitleGap = 4;  // under the container title
inline constexpr LONG kDefaultIcon = 32;
inline constexpr LONG kDefaultIndent = 16;

class ViewLayout {
  public:
    // Recomputes whatever the records, columns, settings or size changed.
    void Update(const RecordStore& store, const FieldColumns& columns, const CNRINFO& info,
                const TextMeasure& measure, const LayoutInput& input);
    // Text widths must be measured again (font or view texts changed).
    void ForgetWidths() {
        ++epoch_;
        dirty_ = true;
    }
    void MarkDirty() { dirty_ = true; }

    ViewKind Kind() const { return kind_; }
    ULONG RowCount() const { return static_cast<ULONG>(rows_.size()); }
    RecordNode* RowNode(ULONG row) const { return rows_[row]; }
    // Whether the record is shown in the current view (not filtered, parents expanded).
    bool Shows(const RecordNode* node) const;

    RecordBoxes BoxesOf(const RecordNode* node) const;
    RecordNode* RecordAt(LONG x, LONG y) const;  // workspace point; none on empty space
    // Rows whose boxes may meet the workspace rectangle, ascending.
    std::vector<ULONG> RowsIn(const Box& box) const;

    // The record rows and columns of the details view.
    const std::vector<ColumnBox>& Columns() const { return columnBoxes_; }
    LONG RowHeight() const { return rowHeight_; }
    LONG RowsPerColumn() const { return rowsPerColumn_; }
    LONG ContentWidth() const { return contentWidth_; }
    LONG ContentHeight() const { return contentHeight_; }

    // The window areas, in window coordinates (PM: origin lower left, y up).
    RECTL TitleArea() const { return titleArea_; }
    RECTL HeadingArea() const { return headingArea_; }  // details column titles
    RECTL Viewport() const { return viewport_; }
    LONG ViewportWidth() const { return viewport_.xRight - viewport_.xLeft; }
    LONG ViewportHeight() const { return viewport_.yTop - viewport_.yBottom; }

    // Scroll position: the workspace point at the viewport's top left.
    LONG ScrollX() const { return scrollX_; }
    LONG ScrollY() const { return scrollY_; }
    LONG MaxScrollX() const;
    LONG MaxScrollY() const;
    // Scrolls by the amount, clamped; returns how far it actually moved.
    LONG ScrollBy(LONG dx, LONG dy);
    // Scrolls the least that shows the whole record; true when it moved.
    bool ScrollIntoView(const RecordNode* node);

    // Workspace box to window rectangle and window point to workspace.
    RECTL ToWindow(const Box& box) const;
    POINTL ToWorkspace(LONG windowX, LONG windowY) const;

    // The text the current view shows for the record.
    const char* ViewText(const RECORDCORE* record) const;

  private:
    void RebuildRows(const RecordStore& store);
    void AddRows(RecordNode* first, LONG depth);
    void MeasureRecords(const TextMeasure& measure);
    void MeasureColumns(const FieldColumns& columns, const TextMeasure& measure);
    void PlaceAreas(const CNRINFO& info, const TextMeasure& measure, const LayoutInput& input);
    void PlaceFlow();
    LONG RecordWidth(const RecordNode* node, LONG depth) const;
    LONG IconLeft(LONG depth) const;
    LONG TextLeft(LONG depth) const;

    // Settings from CNRINFO.
    ULONG attr_ = CV_TEXT;
    ViewKind kind_ = ViewKind::kRows;
    bool showIcons_ = false;
    bool miniRecords_ = false;
    SIZEL icon_{};
    SIZEL treeButton_{};
    LONG treeIndent_ = kDefaultIndent;
    LONG lineSpacing_ = 0;
    LONG rowHeight_ = 1;
    LONG lineHeight_ = 1;

    // Records of the view.
    std::vector<RecordNode*> rows_;
    std::vector<LONG> depths_;  // tree level of each row
    ULONG storeGeneration_ = ~0u;
    ULONG columnsGeneration_ = ~0u;
    ULONG epoch_ = 1;
    bool dirty_ = true;
    std::vector<LONG> rowWidths_;
    LONG widestRecord_ = 0;

    // Flowed columns: first row and left edge of each, plus an end marker.
    std::vector<LONG> flowLeft_;
    LONG rowsPerColumn_ = 1;

    std::vector<ColumnBox> columnBoxes_;
    LONG contentWidth_ = 0;
    LONG contentHeight_ = 0;

    RECTL titleArea_{};
    RECTL headingArea_{};
    RECTL viewport_{};
    LONG scrollX_ = 0;
    LONG scrollY_ = 0;
};

}  // namespace container
