#include "pm/controls/standard/multi_line_edit.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/multi_line_text.h"
#include "pm/controls/standard/standard_look.h"

namespace pm::controls {
namespace {

inline constexpr LONG kScrollBarSize = 14;

struct MultiLineEdit {
    MultiLineText text;
    ULONG style = 0;
    LONG textLimit = -1;  // kept for MLM_QUERYTEXTLIMIT; the text has no limit
    bool focused = false;
};

struct Layout {
    RECTL text;
    RECTL vertical;    // empty without MLS_VSCROLL
    RECTL horizontal;  // empty without MLS_HSCROLL
    LONG lineHeight;
    LONG charWidth;
    LONG rows;
    LONG columns;
};

Layout LayoutOf(HWND hwnd, const MultiLineEdit& mle) {
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    LONG border = (mle.style & MLS_BORDER) ? 2 : 0;
    Layout layout;
    layout.text =
        RECTL{rect.xLeft + border, rect.yBottom + border, rect.xRight - border, rect.yTop - border};
    layout.vertical = layout.horizontal = RECTL{0, 0, 0, 0};
    if (mle.style & MLS_VSCROLL) {
        layout.vertical = layout.text;
        layout.vertical.xLeft = layout.text.xRight = layout.text.xRight - kScrollBarSize;
    }
    if (mle.style & MLS_HSCROLL) {
        layout.horizontal = layout.text;
        layout.horizontal.yTop = layout.text.yBottom = layout.text.yBottom + kScrollBarSize;
        layout.vertical.yBottom = layout.text.yBottom;
    }
    layout.lineHeight = LineHeight(hwnd);
    layout.charWidth = std::max<LONG>(1, MeasureText(hwnd, "0").cx);
    layout.rows = std::max<LONG>(1, (layout.text.yTop - layout.text.yBottom) / layout.lineHeight);
    layout.columns =
        std::max<LONG>(1, (layout.text.xRight - layout.text.xLeft - 2) / layout.charWidth);
    return layout;
}

void KeepCaretVisible(HWND hwnd, MultiLineEdit& mle) {
    Layout layout = LayoutOf(hwnd, mle);
    LONG line = mle.text.LineFromChar(mle.text.caret());
    LONG column = static_cast<LONG>(mle.text.caret()) - mle.text.CharFromLine(line);
    LONG first = std::clamp(mle.text.firstLine(), line - layout.rows + 1, line);
    LONG firstColumn = std::clamp(mle.text.firstColumn(), column - layout.columns + 1, column);
    mle.text.ScrollTo(first, firstColumn);
}

void OnPaint(HWND hwnd, const MultiLineEdit& mle) {
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    WinQueryWindowRect(hwnd, &rect);
    Layout layout = LayoutOf(hwnd, mle);
    if (mle.style & MLS_BORDER) {
        DrawSunkenField(hps, rect, SYSCLR_ENTRYFIELD);
    }
    WinFillRect(hps, &layout.text, SYSCLR_ENTRYFIELD);
    LONG foreground = WinIsWindowEnabled(hwnd) ? SYSCLR_WINDOWTEXT : SYSCLR_MENUDISABLEDTEXT;
    for (LONG row = 0; row < layout.rows; ++row) {
        LONG line = mle.text.firstLine() + row;
        if (line >= mle.text.lineCount()) {
            break;
        }
        std::string_view text = mle.text.Line(line);
        text = text.substr(std::min<size_t>(text.size(), mle.text.firstColumn()));
        LONG top = layout.text.yTop - row * layout.lineHeight;
        RECTL lineRect{layout.text.xLeft + 2, top - layout.lineHeight, layout.text.xRight, top};
        WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &lineRect, foreground,
                    SYSCLR_ENTRYFIELD, DT_LEFT | DT_VCENTER);
    }
    if (mle.focused && !mle.text.readOnly()) {
        LONG line = mle.text.LineFromChar(mle.text.caret());
        LONG row = line - mle.text.firstLine();
        LONG column = static_cast<LONG>(mle.text.caret()) - mle.text.CharFromLine(line) -
                      mle.text.firstColumn();
        std::string_view before = mle.text.Line(line).substr(
            std::min<size_t>(mle.text.Line(line).size(), mle.text.firstColumn()),
            static_cast<size_t>(std::max<LONG>(0, column)));
        LONG x = layout.text.xLeft + 2 + MeasureText(hwnd, before).cx;
        LONG top = layout.text.yTop - row * layout.lineHeight;
        POINTL from{x, top - layout.lineHeight};
        POINTL to{x, top - 1};
        GpiSetColor(hps, SYSCLR_WINDOWTEXT);
        GpiMove(hps, &from);
        GpiLine(hps, &to);
    }
    if (mle.style & MLS_VSCROLL) {
        DrawScrollBar(hps, layout.vertical, true, mle.text.firstLine(), layout.rows,
                      mle.text.lineCount());
    }
    if (mle.style & MLS_HSCROLL) {
        DrawScrollBar(hps, layout.horizontal, false, mle.text.firstColumn(), layout.columns,
                      static_cast<LONG>(mle.text.LongestLine()));
    }
    WinEndPaint(hps);
}

void Changed(HWND hwnd, MultiLineEdit& mle) {
    KeepCaretVisible(hwnd, mle);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    NotifyOwner(hwnd, MLN_CHANGE);
}

// The caret position a navigation key leads to, or nothing for other keys.
std::optional<size_t> CaretTarget(HWND hwnd, const MultiLineEdit& mle, const KeyInput& key) {
    const MultiLineText& text = mle.text;
    size_t caret = text.caret();
    LONG line = text.LineFromChar(caret);
    LONG column = static_cast<LONG>(caret) - text.CharFromLine(line);
    auto onLine = [&](LONG target) {
        target = std::clamp<LONG>(target, 0, text.lineCount() - 1);
        LONG length = static_cast<LONG>(text.Line(target).size());
        return static_cast<size_t>(text.CharFromLine(target) + std::min(column, length));
    };
    if (!(key.flags & KC_VIRTUALKEY)) {
        return std::nullopt;
    }
    switch (key.virtualKey) {
        case VK_LEFT:
            return caret > 0 ? caret - 1 : 0;
        case VK_RIGHT:
            return std::min(caret + 1, text.text().size());
        case VK_UP:
            return onLine(line - 1);
        case VK_DOWN:
            return onLine(line + 1);
        case VK_PAGEUP:
            return onLine(line - LayoutOf(hwnd, mle).rows);
        case VK_PAGEDOWN:
            return onLine(line + LayoutOf(hwnd, mle).rows);
        case VK_HOME:
            return key.ctrl() ? 0 : static_cast<size_t>(text.CharFromLine(line));
        case VK_END:
            return key.ctrl()
                       ? text.text().size()
                       : static_cast<size_t>(text.CharFromLine(line)) + text.Line(line).size();
        default:
            return std::nullopt;
    }
}

// What a key adds to the text: Enter a line break, Tab a tab unless the
// control leaves Tab to the dialog, anything else the characters typed.
std::string TypedText(const KeyInput& key, ULONG style) {
    if (key.isVirtual(VK_TAB) && !(style & MLS_IGNORETAB)) {
        return std::string(1, '\t');
    }
    if (key.isVirtual(VK_NEWLINE) || key.isVirtual(VK_ENTER)) {
        return std::string(1, '\n');
    }
    return key.TypedText();
}

bool OnEditingKey(HWND hwnd, MultiLineEdit& mle, const KeyInput& key) {
    if (mle.text.readOnly()) {
        return false;
    }
    size_t caret = mle.text.caret();
    if (key.isVirtual(VK_BACKSPACE)) {
        if (caret > 0 && mle.text.Delete(caret - 1, 1) > 0) {
            Changed(hwnd, mle);
        }
        return true;
    }
    if (key.isVirtual(VK_DELETE)) {
        if (mle.text.Delete(caret, 1) > 0) {
            Changed(hwnd, mle);
        }
        return true;
    }
    const std::string typed = TypedText(key, mle.style);
    if (typed.empty()) {
        return false;
    }
    mle.text.Insert(typed);
    Changed(hwnd, mle);
    return true;
}

MRESULT OnChar(HWND hwnd, MultiLineEdit& mle, MPARAM mp1, MPARAM mp2) {
    KeyInput key = DecodeKey(mp1, mp2);
    if (key.released()) {
        return PassKeyToOwner(hwnd, mp1, mp2);
    }
    if (std::optional<size_t> target = CaretTarget(hwnd, mle, key)) {
        mle.text.SetSelection(key.shift() ? mle.text.anchor() : *target, *target);
        KeepCaretVisible(hwnd, mle);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return MRFROMLONG(TRUE);
    }
    if (OnEditingKey(hwnd, mle, key)) {
        return MRFROMLONG(TRUE);
    }
    return PassKeyToOwner(hwnd, mp1, mp2);
}

void ScrollBy(HWND hwnd, MultiLineEdit& mle, LONG lines, LONG columns) {
    mle.text.ScrollTo(mle.text.firstLine() + lines, mle.text.firstColumn() + columns);
    WinInvalidateRect(hwnd, nullptr, FALSE);
}

MRESULT OnButton1Down(HWND hwnd, MultiLineEdit& mle, POINTL point) {
    WinSetFocus(HWND_DESKTOP, hwnd);
    if (!WinIsWindow(NULLHANDLE, hwnd)) {
        return MRFROMLONG(TRUE);
    }
    Layout layout = LayoutOf(hwnd, mle);
    if (PointInRect(layout.vertical, point)) {
        LONG middle = (layout.vertical.yTop + layout.vertical.yBottom) / 2;
        bool arrow = point.y >= layout.vertical.yTop - kScrollBarSize ||
                     point.y < layout.vertical.yBottom + kScrollBarSize;
        LONG step = arrow ? 1 : layout.rows;
        ScrollBy(hwnd, mle, point.y > middle ? -step : step, 0);
    } else if (PointInRect(layout.horizontal, point)) {
        LONG middle = (layout.horizontal.xLeft + layout.horizontal.xRight) / 2;
        ScrollBy(hwnd, mle, 0, point.x < middle ? -4 : 4);
    } else if (PointInRect(layout.text, point)) {
        LONG line = mle.text.firstLine() + (layout.text.yTop - 1 - point.y) / layout.lineHeight;
        line = std::min(line, mle.text.lineCount() - 1);
        LONG column = mle.text.firstColumn() +
                      (point.x - layout.text.xLeft - 2 + layout.charWidth / 2) / layout.charWidth;
        column = std::clamp<LONG>(column, 0, static_cast<LONG>(mle.text.Line(line).size()));
        size_t at = static_cast<size_t>(mle.text.CharFromLine(line) + column);
        mle.text.SetSelection(at, at);
        WinInvalidateRect(hwnd, nullptr, FALSE);
    }
    return MRFROMLONG(TRUE);
}

void OnSetFocus(HWND hwnd, MultiLineEdit& mle, bool gaining) {
    mle.focused = gaining;
    WinInvalidateRect(hwnd, nullptr, FALSE);
    NotifyOwner(hwnd, gaining ? MLN_SETFOCUS : MLN_KILLFOCUS);
}

MRESULT OnSetWindowParams(HWND hwnd, MultiLineEdit& mle, const WNDPARAMS* params) {
    if (params == nullptr || !(params->fsStatus & WPM_TEXT)) {
        return MRFROMLONG(FALSE);
    }
    const char* text = params->pszText != nullptr ? params->pszText : "";
    mle.text.SetText(std::string_view(text, strnlen(text, params->cchText)));
    WinInvalidateRect(hwnd, nullptr, FALSE);
    NotifyOwner(hwnd, MLN_CHANGE);
    return MRFROMLONG(TRUE);
}

MRESULT OnQueryWindowParams(const MultiLineEdit& mle, WNDPARAMS* params) {
    return AnswerTextQuery(params, mle.text.text());
}

MRESULT OnInsert(HWND hwnd, MultiLineEdit& mle, PCSZ text) {
    std::string_view inserted = text != nullptr ? text : "";
    mle.text.Insert(inserted);
    Changed(hwnd, mle);
    return MRFROMLONG(static_cast<ULONG>(inserted.size()));
}

MRESULT OnDelete(HWND hwnd, MultiLineEdit& mle, LONG start, LONG count) {
    size_t removed = mle.text.Delete(static_cast<size_t>(std::max<LONG>(0, start)),
                                     static_cast<size_t>(std::max<LONG>(0, count)));
    if (removed > 0) {
        Changed(hwnd, mle);
    }
    return MRFROMLONG(static_cast<ULONG>(removed));
}

MRESULT OnQuerySelection(const MultiLineEdit& mle, USHORT which) {
    size_t anchor = mle.text.anchor();
    size_t caret = mle.text.caret();
    switch (which) {
        case MLFQS_MINSEL:
            return MRFROMLONG(static_cast<ULONG>(std::min(anchor, caret)));
        case MLFQS_MAXSEL:
            return MRFROMLONG(static_cast<ULONG>(std::max(anchor, caret)));
        case MLFQS_ANCHORSEL:
            return MRFROMLONG(static_cast<ULONG>(anchor));
        case MLFQS_CURSORSEL:
            return MRFROMLONG(static_cast<ULONG>(caret));
        default:
            return MRFROM2SHORT(static_cast<USHORT>(std::min(anchor, caret)),
                                static_cast<USHORT>(std::max(anchor, caret)));
    }
}

MRESULT OnSetSelection(HWND hwnd, MultiLineEdit& mle, LONG anchor, LONG caret) {
    mle.text.SetSelection(static_cast<size_t>(std::max<LONG>(0, anchor)),
                          static_cast<size_t>(std::max<LONG>(0, caret)));
    KeepCaretVisible(hwnd, mle);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMLONG(TRUE);
}

MRESULT OnSetReadOnly(HWND hwnd, MultiLineEdit& mle, bool readOnly) {
    bool previous = mle.text.readOnly();
    mle.text.SetReadOnly(readOnly);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMLONG(previous);
}

MRESULT OnSetFirstChar(HWND hwnd, MultiLineEdit& mle, LONG offset) {
    mle.text.ScrollTo(mle.text.LineFromChar(static_cast<size_t>(std::max<LONG>(0, offset))),
                      mle.text.firstColumn());
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMLONG(TRUE);
}

MRESULT OnCharFromLine(const MultiLineEdit& mle, LONG line) {
    if (line < 0) {
        line = mle.text.LineFromChar(mle.text.caret());
    }
    return IndexResult(mle.text.CharFromLine(line));
}

MRESULT OnCreate(HWND hwnd, const CREATESTRUCT* create) {
    auto* mle = new MultiLineEdit;
    mle->style = create != nullptr ? create->flStyle : 0;
    mle->text.SetReadOnly(mle->style & MLS_READONLY);
    if (create != nullptr && create->pszText != nullptr) {
        mle->text.SetText(create->pszText);
    }
    WinSetWindowPtr(hwnd, kControlStateOffset, mle);
    return MRFROMLONG(FALSE);
}

LONG AsLong(MPARAM mp) {
    return static_cast<LONG>(LONGFROMMP(mp));
}

}  // namespace

MRESULT MultiLineEditProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        return OnCreate(hwnd, static_cast<const CREATESTRUCT*>(mp2));
    }
    MultiLineEdit* mle = StateOf<MultiLineEdit>(hwnd);
    if (mle == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
        case WM_DESTROY:
            DestroyState<MultiLineEdit>(hwnd);
            return nullptr;
        case WM_PAINT:
            OnPaint(hwnd, *mle);
            return nullptr;
        case WM_CHAR:
            return OnChar(hwnd, *mle, mp1, mp2);
        case WM_BUTTON1DOWN:
            return OnButton1Down(hwnd, *mle, PointFromMouse(mp1));
        case WM_SETFOCUS:
            OnSetFocus(hwnd, *mle, SHORT1FROMMP(mp2) != 0);
            return nullptr;
        case WM_SIZE:
        case WM_ENABLE:
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_QUERYDLGCODE:
            return MRFROMLONG(DLGC_MLE);
        case WM_SETWINDOWPARAMS:
            return OnSetWindowParams(hwnd, *mle, static_cast<const WNDPARAMS*>(mp1));
        case WM_QUERYWINDOWPARAMS:
            return OnQueryWindowParams(*mle, static_cast<WNDPARAMS*>(mp1));
        case MLM_INSERT:
            return OnInsert(hwnd, *mle, static_cast<PCSZ>(mp1));
        case MLM_DELETE:
            return OnDelete(hwnd, *mle, AsLong(mp1), AsLong(mp2));
        case MLM_SETTEXTLIMIT:
            mle->textLimit = AsLong(mp1);
            return MRFROMLONG(0);
        case MLM_QUERYTEXTLIMIT:
            return MRFROMLONG(static_cast<ULONG>(mle->textLimit));
        case MLM_QUERYTEXTLENGTH:
            return MRFROMLONG(static_cast<ULONG>(mle->text.text().size()));
        case MLM_SETREADONLY:
            return OnSetReadOnly(hwnd, *mle, SHORT1FROMMP(mp1) != 0);
        case MLM_QUERYREADONLY:
            return MRFROMLONG(mle->text.readOnly());
        case MLM_SETFORMATRECT:
            // The format rectangle always follows the window.
            return MRFROMLONG(TRUE);
        case MLM_QUERYFORMATRECT:
            if (mp1 != nullptr) {
                *static_cast<RECTL*>(mp1) = LayoutOf(hwnd, *mle).text;
            }
            return MRFROMLONG(TRUE);
        case MLM_QUERYLINECOUNT:
            return MRFROMLONG(static_cast<ULONG>(mle->text.lineCount()));
        case MLM_CHARFROMLINE:
            return OnCharFromLine(*mle, AsLong(mp1));
        case MLM_LINEFROMCHAR:
            return IndexResult(
                mle->text.LineFromChar(static_cast<size_t>(std::max<LONG>(0, AsLong(mp1)))));
        case MLM_SETSEL:
            return OnSetSelection(hwnd, *mle, AsLong(mp1), AsLong(mp2));
        case MLM_QUERYSEL:
            return OnQuerySelection(*mle, SHORT1FROMMP(mp1));
        case MLM_SETFIRSTCHAR:
            return OnSetFirstChar(hwnd, *mle, AsLong(mp1));
        case MLM_QUERYFIRSTCHAR:
            return IndexResult(mle->text.CharFromLine(mle->text.firstLine()));
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace pm::controls
