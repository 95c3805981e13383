#include "pm/controls/standard/notebook.h"

#include <algorithm>
#include <vector>

#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/notebook_pages.h"
#include "pm/controls/standard/standard_look.h"
#include "pm/look.h"

namespace pm::controls {
namespace {

inline constexpr LONG kMargin = 4;

struct Notebook {
    NotebookPages pages;
    SIZEL majorTab{90, 30};
    SIZEL pageButton{25, 30};
    ULONG pageBackground = look::Rgb(SYSCLR_DIALOGBACKGROUND);  // 0xRRGGBB
    ULONG majorTabBackground = look::Rgb(SYSCLR_DIALOGBACKGROUND);
    bool focused = false;
};

struct Layout {
    RECTL page;  // where page windows go
    RECTL pageFrame;
    RECTL status;
    RECTL previous;
    RECTL next;
    LONG tabLeft;
    LONG tabTop;
};

Layout LayoutOf(HWND hwnd, const Notebook& book) {
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    LONG strip = book.pageButton.cy + kMargin;
    LONG bodyRight = rect.xRight - book.majorTab.cx;
    Layout layout;
    layout.pageFrame =
        RECTL{rect.xLeft + kMargin, rect.yBottom + strip, bodyRight, rect.yTop - kMargin};
    layout.page = RECTL{layout.pageFrame.xLeft + 2, layout.pageFrame.yBottom + 2,
                        layout.pageFrame.xRight - 2, layout.pageFrame.yTop - 2};
    LONG buttonsLeft = bodyRight - 2 * book.pageButton.cx;
    layout.previous = RECTL{buttonsLeft, rect.yBottom + 2, buttonsLeft + book.pageButton.cx,
                            rect.yBottom + 2 + book.pageButton.cy};
    layout.next = RECTL{layout.previous.xRight, layout.previous.yBottom,
                        layout.previous.xRight + book.pageButton.cx, layout.previous.yTop};
    layout.status = RECTL{layout.pageFrame.xLeft, rect.yBottom + 2, buttonsLeft - kMargin,
                          rect.yBottom + strip - 2};
    layout.tabLeft = bodyRight;
    layout.tabTop = rect.yTop - kMargin;
    return layout;
}

std::vector<const NotebookPage*> MajorPages(const Notebook& book) {
    std::vector<const NotebookPage*> majors;
    for (const NotebookPage& page : book.pages.pages()) {
        if (page.style & BKA_MAJOR) {
            majors.push_back(&page);
        }
    }
    return majors;
}

RECTL TabRect(const Layout& layout, const Notebook& book, size_t position) {
    LONG top = layout.tabTop - static_cast<LONG>(position) * book.majorTab.cy;
    return RECTL{layout.tabLeft, top - book.majorTab.cy, layout.tabLeft + book.majorTab.cx - 2,
                 top};
}

// Puts the top page's window over the page area and hides the others.
void PlacePageWindows(HWND hwnd, const Notebook& book) {
    Layout layout = LayoutOf(hwnd, book);
    for (const NotebookPage& page : book.pages.pages()) {
        if (page.window == NULLHANDLE) {
            continue;
        }
        bool top = page.id == book.pages.topPage();
        if (top) {
            WinSetWindowPos(page.window, HWND_TOP, layout.page.xLeft, layout.page.yBottom,
                            layout.page.xRight - layout.page.xLeft,
                            layout.page.yTop - layout.page.yBottom,
                            SWP_MOVE | SWP_SIZE | SWP_ZORDER);
        }
        WinShowWindow(page.window, top);
    }
}

void OnPaint(HWND hwnd, const Notebook& book) {
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    WinQueryWindowRect(hwnd, &rect);
    WinFillRect(hps, &rect, SYSCLR_DIALOGBACKGROUND);
    Layout layout = LayoutOf(hwnd, book);
    RECTL inside = DrawRaisedFace(hps, layout.pageFrame, Pressed::No);
    look::Fill(hps, inside, book.pageBackground);
    ULONG topMajor = book.pages.MajorTabOf(book.pages.topPage());
    std::vector<const NotebookPage*> majors = MajorPages(book);
    for (size_t i = 0; i < majors.size(); ++i) {
        RECTL tab = TabRect(layout, book, i);
        bool selected = majors[i]->id == topMajor;
        RECTL face = DrawRaisedFace(hps, tab, selected ? Pressed::No : Pressed::Yes);
        look::Fill(hps, face, selected ? book.pageBackground : book.majorTabBackground);
        DrawLabel(hps, face, majors[i]->tabText, DT_CENTER | DT_VCENTER, Enabled::Yes);
        if (selected && book.focused) {
            DrawFocusFrame(hps, face);
        }
    }
    if (const NotebookPage* top = book.pages.Find(book.pages.topPage());
        top != nullptr && (top->style & BKA_STATUSTEXTON)) {
        DrawLabel(hps, layout.status, top->statusText, DT_LEFT | DT_VCENTER, Enabled::Yes);
    }
    DrawArrowButton(hps, layout.previous, ArrowDirection::Left, Pressed::No);
    DrawArrowButton(hps, layout.next, ArrowDirection::Right, Pressed::No);
    WinEndPaint(hps);
}

// Turns to a page: the owner hears BKN_PAGESELECTEDPENDING before and
// BKN_PAGESELECTED after, and may attach the page's window then.
MRESULT TurnTo(HWND hwnd, Notebook& book, ULONG id) {
    ULONG current = book.pages.topPage();
    if (book.pages.Find(id) == nullptr) {
        return MRFROMLONG(FALSE);
    }
    PAGESELECTNOTIFY notify{hwnd, current, id};
    if (!NotifyOwner(hwnd, BKN_PAGESELECTEDPENDING, &notify)) {
        return MRFROMLONG(FALSE);
    }
    if (notify.ulPageIdNew == 0 || !book.pages.TurnTo(notify.ulPageIdNew)) {
        return MRFROMLONG(FALSE);
    }
    PlacePageWindows(hwnd, book);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    notify = PAGESELECTNOTIFY{hwnd, current, book.pages.topPage()};
    NotifyOwner(hwnd, BKN_PAGESELECTED, &notify);
    return MRFROMLONG(TRUE);
}

void TurnBy(HWND hwnd, Notebook& book, bool forward) {
    ULONG target = book.pages.Query(forward ? BKA_NEXT : BKA_PREV, book.pages.topPage());
    if (target != 0) {
        TurnTo(hwnd, book, target);
    }
}

void TurnToNeighbourTab(HWND hwnd, Notebook& book, bool forward) {
    std::vector<const NotebookPage*> majors = MajorPages(book);
    ULONG current = book.pages.MajorTabOf(book.pages.topPage());
    auto at = std::find_if(majors.begin(), majors.end(),
                           [current](const NotebookPage* page) { return page->id == current; });
    if (at == majors.end()) {
        return;
    }
    if (forward && at + 1 != majors.end()) {
        TurnTo(hwnd, book, (*(at + 1))->id);
    } else if (!forward && at != majors.begin()) {
        TurnTo(hwnd, book, (*(at - 1))->id);
    }
}

MRESULT OnButton1Down(HWND hwnd, Notebook& book, POINTL point) {
    Layout layout = LayoutOf(hwnd, book);
    if (PointInRect(layout.previous, point) || PointInRect(layout.next, point)) {
        TurnBy(hwnd, book, PointInRect(layout.next, point));
        return MRFROMLONG(TRUE);
    }
    std::vector<const NotebookPage*> majors = MajorPages(book);
    for (size_t i = 0; i < majors.size(); ++i) {
        if (PointInRect(TabRect(layout, book, i), point)) {
            WinSetFocus(HWND_DESKTOP, hwnd);
            if (WinIsWindow(NULLHANDLE, hwnd)) {
                TurnTo(hwnd, book, majors[i]->id);
            }
            break;
        }
    }
    return MRFROMLONG(TRUE);
}

// Page keys work from the notebook and from its pages, whose unprocessed keys
// come up to it; everything else goes on to the notebook's owner.
MRESULT OnChar(HWND hwnd, Notebook& book, MPARAM mp1, MPARAM mp2) {
    KeyInput key = DecodeKey(mp1, mp2);
    if (!key.released()) {
        if (key.isVirtual(VK_PAGEUP) || key.isVirtual(VK_PAGEDOWN)) {
            TurnBy(hwnd, book, key.isVirtual(VK_PAGEDOWN));
            return MRFROMLONG(TRUE);
        }
        bool onTabs = WinQueryFocus(HWND_DESKTOP) == hwnd;
        if (onTabs && (key.isVirtual(VK_UP) || key.isVirtual(VK_DOWN))) {
            TurnToNeighbourTab(hwnd, book, key.isVirtual(VK_DOWN));
            return MRFROMLONG(TRUE);
        }
    }
    return PassKeyToOwner(hwnd, mp1, mp2);
}

MRESULT OnInsertPage(HWND hwnd, Notebook& book, ULONG relativeTo, USHORT style, USHORT order) {
    bool wasEmpty = book.pages.count() == 0;
    ULONG id = book.pages.Insert(order, style, relativeTo);
    if (id != 0) {
        if (wasEmpty) {
            PlacePageWindows(hwnd, book);
        }
        WinInvalidateRect(hwnd, nullptr, FALSE);
    }
    return MRFROMLONG(id);
}

MRESULT OnDeletePage(HWND hwnd, Notebook& book, ULONG id, USHORT scope) {
    bool done = true;
    if (scope == BKA_ALL) {
        book.pages.RemoveAll();
    } else {
        done = book.pages.Remove(id);
    }
    PlacePageWindows(hwnd, book);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMLONG(done);
}

MRESULT OnSetText(HWND hwnd, Notebook& book, ULONG id, PCSZ text, bool tab) {
    NotebookPage* page = book.pages.Find(id);
    if (page == nullptr) {
        return MRFROMLONG(FALSE);
    }
    (tab ? page->tabText : page->statusText) = text != nullptr ? text : "";
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMLONG(TRUE);
}

MRESULT OnSetPageWindow(HWND hwnd, Notebook& book, ULONG id, HWND window) {
    NotebookPage* page = book.pages.Find(id);
    if (page == nullptr) {
        return MRFROMLONG(FALSE);
    }
    page->window = window;
    if (window != NULLHANDLE && WinQueryWindow(window, QW_PARENT) != hwnd) {
        WinSetParent(window, hwnd, FALSE);
    }
    PlacePageWindows(hwnd, book);
    return MRFROMLONG(TRUE);
}

MRESULT OnSetDimensions(HWND hwnd, Notebook& book, USHORT cx, USHORT cy, USHORT which) {
    SIZEL size{cx, cy};
    if (which == BKA_MAJORTAB) {
        book.majorTab = size;
    } else if (which == BKA_PAGEBUTTON) {
        book.pageButton = size;
    } else if (which != BKA_MINORTAB) {
        return MRFROMLONG(FALSE);
    }
    PlacePageWindows(hwnd, book);
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMLONG(TRUE);
}

// The ...COLORINDEX areas take a colour index or system colour, the others
// an RGB value.
MRESULT OnSetColors(HWND hwnd, Notebook& book, ULONG color, ULONG which) {
    ULONG asIndex = look::Rgb(static_cast<LONG>(color));
    switch (which) {
        case BKA_BACKGROUNDPAGECOLORINDEX:
            book.pageBackground = asIndex;
            break;
        case BKA_BACKGROUNDPAGECOLOR:
            book.pageBackground = color;
            break;
        case BKA_BACKGROUNDMAJORCOLORINDEX:
            book.majorTabBackground = asIndex;
            break;
        case BKA_BACKGROUNDMAJORCOLOR:
            book.majorTabBackground = color;
            break;
        default:
            return MRFROMLONG(FALSE);
    }
    WinInvalidateRect(hwnd, nullptr, FALSE);
    return MRFROMLONG(TRUE);
}

// BKM_CALCPAGERECT: from the notebook's rectangle to the page's (fPage
// FALSE), or back.
MRESULT OnCalcPageRect(HWND hwnd, const Notebook& book, RECTL* rect, bool fromPage) {
    if (rect == nullptr) {
        return MRFROMLONG(FALSE);
    }
    RECTL window;
    WinQueryWindowRect(hwnd, &window);
    RECTL page = LayoutOf(hwnd, book).page;
    LONG left = page.xLeft - window.xLeft;
    LONG bottom = page.yBottom - window.yBottom;
    LONG right = window.xRight - page.xRight;
    LONG top = window.yTop - page.yTop;
    LONG sign = fromPage ? -1 : 1;
    *rect = RECTL{rect->xLeft + sign * left, rect->yBottom + sign * bottom,
                  rect->xRight - sign * right, rect->yTop - sign * top};
    return MRFROMLONG(TRUE);
}

MRESULT OnQueryPageData(const Notebook& book, ULONG id, ULONG msg) {
    const NotebookPage* page = book.pages.Find(id);
    if (page == nullptr) {
        return MRFROMLONG(0);
    }
    switch (msg) {
        case BKM_QUERYPAGEWINDOWHWND:
            return MPFROMHWND(page->window);
        case BKM_QUERYPAGESTYLE:
            return MRFROMSHORT(page->style);
        default:
            return MRFROMLONG(page->data);
    }
}

MRESULT OnSetPageData(Notebook& book, ULONG id, ULONG data) {
    NotebookPage* page = book.pages.Find(id);
    if (page == nullptr) {
        return MRFROMLONG(FALSE);
    }
    page->data = data;
    return MRFROMLONG(TRUE);
}

ULONG AsULong(MPARAM mp) {
    return LONGFROMMP(mp);
}

}  // namespace

MRESULT NotebookProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        WinSetWindowPtr(hwnd, kControlStateOffset, new Notebook);
        return MRFROMLONG(FALSE);
    }
    Notebook* book = StateOf<Notebook>(hwnd);
    if (book == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
        case WM_DESTROY:
            DestroyState<Notebook>(hwnd);
            return nullptr;
        case WM_PAINT:
            OnPaint(hwnd, *book);
            return nullptr;
        case WM_SIZE:
            PlacePageWindows(hwnd, *book);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case WM_BUTTON1DOWN:
            return OnButton1Down(hwnd, *book, PointFromMouse(mp1));
        case WM_CHAR:
            return OnChar(hwnd, *book, mp1, mp2);
        case WM_SETFOCUS:
            book->focused = SHORT1FROMMP(mp2) != 0;
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return nullptr;
        case BKM_INSERTPAGE:
            return OnInsertPage(hwnd, *book, AsULong(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        case BKM_DELETEPAGE:
            return OnDeletePage(hwnd, *book, AsULong(mp1), SHORT1FROMMP(mp2));
        case BKM_TURNTOPAGE:
            return TurnTo(hwnd, *book, AsULong(mp1));
        case BKM_QUERYPAGECOUNT:
            return MRFROMLONG(static_cast<ULONG>(book->pages.count()));
        case BKM_QUERYPAGEID:
            return MRFROMLONG(book->pages.Query(SHORT1FROMMP(mp2), AsULong(mp1)));
        case BKM_SETTABTEXT:
            return OnSetText(hwnd, *book, AsULong(mp1), static_cast<PCSZ>(mp2), true);
        case BKM_SETSTATUSLINETEXT:
            return OnSetText(hwnd, *book, AsULong(mp1), static_cast<PCSZ>(mp2), false);
        case BKM_SETPAGEWINDOWHWND:
            return OnSetPageWindow(hwnd, *book, AsULong(mp1), HWNDFROMMP(mp2));
        case BKM_QUERYPAGEWINDOWHWND:
        case BKM_QUERYPAGESTYLE:
        case BKM_QUERYPAGEDATA:
            return OnQueryPageData(*book, AsULong(mp1), msg);
        case BKM_SETPAGEDATA:
            return OnSetPageData(*book, AsULong(mp1), AsULong(mp2));
        case BKM_SETDIMENSIONS:
            return OnSetDimensions(hwnd, *book, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1),
                                   SHORT1FROMMP(mp2));
        case BKM_SETNOTEBOOKCOLORS:
            return OnSetColors(hwnd, *book, AsULong(mp1), AsULong(mp2));
        case BKM_CALCPAGERECT:
            return OnCalcPageRect(hwnd, *book, static_cast<RECTL*>(mp1), SHORT1FROMMP(mp2) != 0);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace pm::controls
