#include "pm/controls/standard/list_box.h"

#include <algorithm>
#include <cstring>

#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/list_items.h"
#include "pm/controls/standard/standard_look.h"

namespace pm::controls {
namespace {

inline constexpr LONG kBorder = 2;
inline constexpr LONG kScrollBarWidth = 14;

struct ListBox {
    explicit ListBox(SelectionMode mode) : items(mode) {}
    ListItems items;
    bool focused = false;
};

struct Layout {
    RECTL rows;       // where the items are drawn
    RECTL scrollBar;  // empty when all items fit
    LONG rowHeight;
    LONG visibleRows;
};

Layout LayoutOf(HWND hwnd, const ListBox& list) {
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    Layout layout;
    layout.rowHeight = LineHeight(hwnd) + 2;
    layout.rows = RECTL{rect.xLeft + kBorder, rect.yBottom + kBorder, rect.xRight - kBorder,
                        rect.yTop - kBorder};
    layout.visibleRows =
        std::max<LONG>(1, (layout.rows.yTop - layout.rows.yBottom) / layout.rowHeight);
    layout.scrollBar = RECTL{0, 0, 0, 0};
    if (list.items.count() > layout.visibleRows) {
        layout.scrollBar = layout.rows;
        layout.scrollBar.xLeft = layout.rows.xRight - kScrollBarWidth;
        layout.rows.xRight = layout.scrollBar.xLeft;
    }
    return layout;
}

RECTL RowRect(const Layout& layout, LONG visibleRow) {
    LONG top = layout.rows.yTop - visibleRow * layout.rowHeight;
    return RECTL{layout.rows.xLeft, top - layout.rowHeight, layout.rows.xRight, top};
}

// The item under a point, or LIT_NONE.
LONG ItemAt(const Layout& layout, const ListBox& list, POINTL point) {
    if (!PointInRect(layout.rows, point)) {
        return LIT_NONE;
    }
    LONG index = list.items.topIndex() + (layout.rows.yTop - 1 - point.y) / layout.rowHeight;
    return index < list.items.count() ? index : LIT_NONE;
}

void Repaint(HWND hwnd) {
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

void OnPaint(HWND hwnd, const ListBox& list) {
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    WinQueryWindowRect(hwnd, &rect);
    Layout layout = LayoutOf(hwnd, list);
    DrawSunkenField(hps, rect, SYSCLR_ENTRYFIELD);
    LONG foreground = WinIsWindowEnabled(hwnd) ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT;
    for (LONG row = 0; row <= layout.visibleRows; ++row) {
        LONG index = list.items.topIndex() + row;
        if (index >= list.items.count()) {
            break;
        }
        RECTL itemRect = RowRect(layout, row);
        itemRect.yBottom = std::max(itemRect.yBottom, layout.rows.yBottom);
        bool selected = list.items.IsSelected(index);
        LONG background = selected ? SYSCLR_HILITEBACKGROUND : SYSCLR_ENTRYFIELD;
        WinFillRect(hps, &itemRect, background);
        const std::string& text = *list.items.Text(index);
        RECTL textRect{itemRect.xLeft + 2, itemRect.yBottom, itemRect.xRight, itemRect.yTop};
        WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &textRect,
                    selected ? SYSCLR_HILITEFOREGROUND : foreground, background,
                    DT_LEFT | DT_VCENTER);
        if (list.focused && index == list.items.cursor()) {
            DrawFocusFrame(hps, itemRect);
        }
    }
    if (layout.scrollBar.xRight > layout.scrollBar.xLeft) {
        DrawScrollBar(hps, layout.scrollBar, true, list.items.topIndex(), layout.visibleRows,
                      list.items.count());
    }
    WinEndPaint(hps);
}

// Selects (or toggles, in multiple selection) an item as the user does and
// tells the owner. Returns false when the owner destroyed the list.
bool UserSelect(HWND hwnd, ListBox& list, LONG index, bool toggle) {
    bool select = toggle ? !list.items.IsSelected(index) : true;
    list.items.Select(index, select);
    list.items.SetCursor(index);
    list.items.ScrollToCursor(LayoutOf(hwnd, list).visibleRows);
    Repaint(hwnd);
    return NotifyOwner(hwnd, LN_SELECT);
}

void ScrollBy(HWND hwnd, ListBox& list, LONG rows) {
    list.items.SetTopIndex(list.items.topIndex() + rows);
    Layout layout = LayoutOf(hwnd, list);
    LONG lastTop = std::max<LONG>(0, list.items.count() - layout.visibleRows);
    list.items.SetTopIndex(std::min(list.items.topIndex(), lastTop));
    Repaint(hwnd);
    NotifyOwner(hwnd, LN_SCROLL);
}

void OnScrollBarClick(HWND hwnd, ListBox& list, const Layout& layout, POINTL point) {
    LONG arrow = layout.scrollBar.xRight - layout.scrollBar.xLeft;
    if (point.y >= layout.scrollBar.yTop - arrow) {
        ScrollBy(hwnd, list, -1);
    } else if (point.y < layout.scrollBar.yBottom + arrow) {
        ScrollBy(hwnd, list, 1);
    } else {
        LONG middle = (layout.scrollBar.yTop + layout.scrollBar.yBottom) / 2;
        ScrollBy(hwnd, list, point.y > middle ? -layout.visibleRows : layout.visibleRows);
    }
}

MRESULT OnButton1Down(HWND hwnd, ListBox& list, POINTL point) {
    WinSetFocus(HWND_DESKTOP, hwnd);
    if (!WinIsWindow(NULLHANDLE, hwnd)) {
        return MRFROMLONG(TRUE);
    }
    Layout layout = LayoutOf(hwnd, list);
    if (PointInRect(layout.scrollBar, point)) {
        OnScrollBarClick(hwnd, list, layout, point);
        return MRFROMLONG(TRUE);
    }
    LONG index = ItemAt(layout, list, point);
    if (index != LIT_NONE) {
        UserSelect(hwnd, list, index, WinQueryWindowULong(hwnd, QWL_STYLE) & LS_MULTIPLESEL);
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnButton1DoubleClick(HWND hwnd, ListBox& list, POINTL point) {
    if (ItemAt(LayoutOf(hwnd, list), list, point) != LIT_NONE) {
        NotifyOwner(hwnd, LN_ENTER);
    }
    return MRFROMLONG(TRUE);
}

// The item a navigation key moves the cursor to, or LIT_NONE for other keys.
LONG KeyTarget(HWND hwnd, const ListBox& list, const KeyInput& key) {
    LONG last = list.items.count() - 1;
    LONG cursor = list.items.cursor();
    LONG page = LayoutOf(hwnd, list).visibleRows;
    if (!(key.flags & KC_VIRTUALKEY) || last < 0) {
        return LIT_NONE;
    }
    switch (key.virtualKey) {
        case VK_UP:
            return std::max<LONG>(0, cursor - 1);
        case VK_DOWN:
            return std::min(last, cursor + 1);
        case VK_PAGEUP:
            return std::max<LONG>(0, cursor - page);
        case VK_PAGEDOWN:
            return std::min(last, std::max<LONG>(0, cursor) + page);
        case VK_HOME:
            return 0;
        case VK_END:
            return last;
        default:
            return LIT_NONE;
    }
}

MRESULT OnChar(HWND hwnd, ListBox& list, MPARAM mp1, MPARAM mp2) {
    KeyInput key = DecodeKey(mp1, mp2);
    if (key.released()) {
        return PassKeyToOwner(hwnd, mp1, mp2);
    }
    bool multiple = WinQueryWindowULong(hwnd, QWL_STYLE) & LS_MULTIPLESEL;
    if (key.isVirtual(VK_ENTER) || key.isVirtual(VK_NEWLINE)) {
        NotifyOwner(hwnd, LN_ENTER);
        return MRFROMLONG(TRUE);
    }
    if (multiple && key.isVirtual(VK_SPACE) && list.items.cursor() >= 0) {
        UserSelect(hwnd, list, list.items.cursor(), true);
        return MRFROMLONG(TRUE);
    }
    LONG target = KeyTarget(hwnd, list, key);
    if (target == LIT_NONE && !key.TypedText().empty() && !key.isVirtual(VK_SPACE)) {
        target = list.items.Search(key.TypedText(), LSS_PREFIX, list.items.cursor());
    }
    if (target == LIT_NONE) {
        return PassKeyToOwner(hwnd, mp1, mp2);
    }
    if (multiple) {
        list.items.SetCursor(target);
        list.items.ScrollToCursor(LayoutOf(hwnd, list).visibleRows);
        Repaint(hwnd);
    } else {
        UserSelect(hwnd, list, target, false);
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnInsertItem(HWND hwnd, ListBox& list, SHORT where, PCSZ text) {
    LONG index = list.items.Insert(where, text != nullptr ? text : "");
    Repaint(hwnd);
    return IndexResult(index);
}

MRESULT OnDeleteItem(HWND hwnd, ListBox& list, SHORT index) {
    LONG left = list.items.Delete(index);
    Repaint(hwnd);
    return IndexResult(left);
}

MRESULT OnSelectItem(HWND hwnd, ListBox& list, SHORT index, bool select) {
    if (!list.items.Select(index, select)) {
        return MRFROMLONG(FALSE);
    }
    if (index != LIT_NONE) {
        list.items.ScrollToCursor(LayoutOf(hwnd, list).visibleRows);
    }
    Repaint(hwnd);
    NotifyOwner(hwnd, LN_SELECT);
    return MRFROMLONG(TRUE);
}

MRESULT OnQueryItemText(const ListBox& list, SHORT index, SHORT bufferSize, PSZ buffer) {
    const std::string* text = list.items.Text(index);
    if (text == nullptr || buffer == nullptr || bufferSize <= 0) {
        return MRFROMSHORT(0);
    }
    size_t count = std::min<size_t>(text->size(), static_cast<size_t>(bufferSize) - 1);
    std::memcpy(buffer, text->data(), count);
    buffer[count] = '\0';
    return IndexResult(count);
}

MRESULT OnQueryItemTextLength(const ListBox& list, SHORT index) {
    const std::string* text = list.items.Text(index);
    return IndexResult(text ? static_cast<LONG>(text->size()) : LIT_ERROR);
}

MRESULT OnSetItemText(HWND hwnd, ListBox& list, SHORT index, PCSZ text) {
    bool done = list.items.SetText(index, text != nullptr ? text : "");
    Repaint(hwnd);
    return MRFROMLONG(done);
}

MRESULT OnSetTopIndex(HWND hwnd, ListBox& list, SHORT index) {
    list.items.SetTopIndex(index);
    Repaint(hwnd);
    return MRFROMLONG(TRUE);
}

MRESULT OnDeleteAll(HWND hwnd, ListBox& list) {
    list.items.DeleteAll();
    Repaint(hwnd);
    return MRFROMLONG(TRUE);
}

void OnSetFocus(HWND hwnd, ListBox& list, bool gaining) {
    list.focused = gaining;
    if (gaining && list.items.cursor() < 0 && list.items.count() > 0) {
        list.items.SetCursor(0);
    }
    Repaint(hwnd);
    NotifyOwner(hwnd, gaining ? LN_SETFOCUS : LN_KILLFOCUS);
}

MRESULT OnCreate(HWND hwnd, const CREATESTRUCT* create) {
    ULONG style = create != nullptr ? create->flStyle : 0;
    bool multiple = style & (LS_MULTIPLESEL | LS_EXTENDEDSEL);
    WinSetWindowPtr(hwnd, kControlStateOffset,
                    new ListBox(multiple ? SelectionMode::Multiple : SelectionMode::Single));
    return MRFROMLONG(FALSE);
}

MRESULT OnSearchString(const ListBox& list, USHORT options, SHORT after, PCSZ text) {
    return IndexResult(list.items.Search(text != nullptr ? text : "", options, after));
}

SHORT Index(MPARAM mp) {
    return static_cast<SHORT>(SHORT1FROMMP(mp));
}

}  // namespace

MRESULT ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        return OnCreate(hwnd, static_cast<const CREATESTRUCT*>(mp2));
    }
    ListBox* list = StateOf<ListBox>(hwnd);
    if (list == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
        case WM_DESTROY:
            DestroyState<ListBox>(hwnd);
            return nullptr;
        case WM_PAINT:
            OnPaint(hwnd, *list);
            return nullptr;
        case WM_BUTTON1DOWN:
            return OnButton1Down(hwnd, *list, PointFromMouse(mp1));
        case WM_BUTTON1DBLCLK:
            return OnButton1DoubleClick(hwnd, *list, PointFromMouse(mp1));
        case WM_CHAR:
            return OnChar(hwnd, *list, mp1, mp2);
        case WM_SETFOCUS:
            OnSetFocus(hwnd, *list, SHORT1FROMMP(mp2) != 0);
            return nullptr;
        case WM_ENABLE:
        case WM_SIZE:
            Repaint(hwnd);
            return nullptr;
        case LM_QUERYITEMCOUNT:
            return IndexResult(list->items.count());
        case LM_INSERTITEM:
            return OnInsertItem(hwnd, *list, Index(mp1), static_cast<PCSZ>(mp2));
        case LM_DELETEITEM:
            return OnDeleteItem(hwnd, *list, Index(mp1));
        case LM_DELETEALL:
            return OnDeleteAll(hwnd, *list);
        case LM_SELECTITEM:
            return OnSelectItem(hwnd, *list, Index(mp1), SHORT1FROMMP(mp2) != 0);
        case LM_QUERYSELECTION:
            return IndexResult(list->items.NextSelected(Index(mp1)));
        case LM_SETITEMTEXT:
            return OnSetItemText(hwnd, *list, Index(mp1), static_cast<PCSZ>(mp2));
        case LM_QUERYITEMTEXT:
            return OnQueryItemText(*list, Index(mp1), static_cast<SHORT>(SHORT2FROMMP(mp1)),
                                   static_cast<PSZ>(mp2));
        case LM_QUERYITEMTEXTLENGTH:
            return OnQueryItemTextLength(*list, Index(mp1));
        case LM_SETITEMHANDLE:
            return MRFROMLONG(list->items.SetHandle(Index(mp1), reinterpret_cast<ItemHandle>(mp2)));
        case LM_QUERYITEMHANDLE:
            return reinterpret_cast<MRESULT>(list->items.Handle(Index(mp1)));
        case LM_SEARCHSTRING:
            return OnSearchString(*list, SHORT1FROMMP(mp1), Index(MPFROMSHORT(SHORT2FROMMP(mp1))),
                                  static_cast<PCSZ>(mp2));
        case LM_SETTOPINDEX:
            return OnSetTopIndex(hwnd, *list, Index(mp1));
        case LM_QUERYTOPINDEX:
            return IndexResult(list->items.topIndex());
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace pm::controls
