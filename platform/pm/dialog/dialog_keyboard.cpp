#include "pm/dialog/dialog_keyboard.h"

#include <cctype>
#include <cstring>
#include <optional>

#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/dialog_trace.h"
#include "pm/dialog/dialog_registry.h"

namespace pm::dialog {
namespace {

// Frame controls (title bar, system menu, ...) have ids from 0x8000.
inline constexpr USHORT kFirstFrameControlId = 0x8000;

bool IsClass(HWND hwnd, PCSZ className) {
    char name[32] = {};
    WinQueryClassName(hwnd, sizeof name, name);
    return std::strcmp(name, className) == 0;
}

bool IsPushButton(HWND hwnd) {
    return IsClass(hwnd, WC_BUTTON) &&
           (WinQueryWindowULong(hwnd, QWL_STYLE) & BS_PRIMARYSTYLES) == BS_PUSHBUTTON;
}

// The control's own answer, or what its class makes it when it gives none.
ULONG DialogCodeOf(HWND hwnd) {
    ULONG code = LONGFROMMR(WinSendMsg(hwnd, WM_QUERYDLGCODE, MPVOID, MPVOID));
    if (code != 0) {
        return code;
    }
    if (IsPushButton(hwnd)) {
        return DLGC_BUTTON | DLGC_PUSHBUTTON;
    }
    if (IsClass(hwnd, WC_STATIC)) {
        return DLGC_STATIC;
    }
    return 0;
}

NavItem DescribeItem(HWND hwnd) {
    NavItem item;
    item.style = WinQueryWindowULong(hwnd, QWL_STYLE);
    item.dlgCode = DialogCodeOf(hwnd);
    item.enabled = WinIsWindowEnabled(hwnd) != FALSE;
    item.visible = (item.style & WS_VISIBLE) != 0;
    if (item.dlgCode & DLGC_RADIOBUTTON) {
        item.checked = SHORT1FROMMR(WinSendMsg(hwnd, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
    }
    // Only buttons and static texts carry mnemonics.
    if (item.dlgCode & (DLGC_BUTTON | DLGC_STATIC)) {
        item.text = controls::WindowText(hwnd);
    }
    return item;
}

void Focus(const DialogItems& snapshot, std::optional<size_t> index) {
    if (index) {
        controls::DialogTrace(snapshot.windows[*index], "keyboard rule gives the focus to id",
                              WinQueryWindowUShort(snapshot.windows[*index], QWS_ID));
        WinSetFocus(HWND_DESKTOP, snapshot.windows[*index]);
    }
}

bool IsAutoRadio(HWND hwnd) {
    return (WinQueryWindowULong(hwnd, QWL_STYLE) & BS_PRIMARYSTYLES) == BS_AUTORADIOBUTTON;
}

// The dialog shown inside a control (a notebook's top page), whose tab stops
// come right after the control in the Tab order.
HWND EmbeddedPageOf(HWND item) {
    for (HWND child = WinQueryWindow(item, QW_TOP); child != NULLHANDLE;
         child = WinQueryWindow(child, QW_NEXT)) {
        if (IsDialog(child) && WinIsWindowVisible(child)) {
            return child;
        }
    }
    return NULLHANDLE;
}

// Tab onto a control with a page goes on into the page's first tab stop,
// Shift+Tab onto it into the page's last. False when the page has none.
bool EnterPage(HWND item, bool forward) {
    HWND page = EmbeddedPageOf(item);
    if (page == NULLHANDLE) {
        return false;
    }
    DialogItems snapshot = SnapshotItems(page);
    std::optional<size_t> target = TabTarget(snapshot.items, std::nullopt, forward);
    Focus(snapshot, target);
    return target.has_value();
}

bool Wraps(std::optional<size_t> from, std::optional<size_t> target, bool forward) {
    if (!from || !target) {
        return !target;
    }
    return forward ? *target <= *from : *target >= *from;
}

// Tab order runs through embedded pages: control, its page's tab stops, the
// next control. A page hands Tab past its ends to its owner, which goes on
// from the control that holds the page.
MRESULT OnTab(HWND hwndDlg, const DialogItems& snapshot, std::optional<size_t> focus, bool forward,
              MPARAM mp1, MPARAM mp2) {
    if (focus) {
        HWND item = snapshot.windows[*focus];
        bool onItem = WinQueryFocus(HWND_DESKTOP) == item;
        if (forward && onItem && EnterPage(item, forward)) {
            return MRFROMLONG(TRUE);
        }
        if (!forward && !onItem && EmbeddedPageOf(item) != NULLHANDLE) {
            Focus(snapshot, focus);
            return MRFROMLONG(TRUE);
        }
    }
    std::optional<size_t> target = TabTarget(snapshot.items, focus, forward);
    if (IsEmbedded(hwndDlg) && Wraps(focus, target, forward) &&
        LONGFROMMR(controls::PassKeyToOwner(hwndDlg, mp1, mp2)) != 0) {
        return MRFROMLONG(TRUE);
    }
    if (target && !forward && EnterPage(snapshot.windows[*target], forward)) {
        return MRFROMLONG(TRUE);
    }
    Focus(snapshot, target);
    return MRFROMLONG(TRUE);
}

MRESULT OnArrow(HWND hwndDlg, const DialogItems& snapshot, std::optional<size_t> focus,
                bool forward) {
    if (!focus) {
        return MRFROMLONG(FALSE);
    }
    std::optional<size_t> target = ArrowTarget(snapshot.items, *focus, forward);
    if (!target || *target == *focus) {
        return MRFROMLONG(target.has_value());
    }
    HWND window = snapshot.windows[*target];
    Focus(snapshot, target);
    // Moving onto an auto radio button chooses it.
    if (IsAutoRadio(window)) {
        PressButton(hwndDlg, window);
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnEnter(HWND hwndDlg, const DialogItems& snapshot, std::optional<size_t> focus) {
    std::optional<size_t> target = EnterTarget(snapshot.items, focus);
    if (!target) {
        return MRFROMLONG(FALSE);
    }
    PressButton(hwndDlg, snapshot.windows[*target]);
    return MRFROMLONG(TRUE);
}

MRESULT OnMnemonic(HWND hwndDlg, const DialogItems& snapshot, char key) {
    std::optional<MnemonicHit> hit = MnemonicTarget(snapshot.items, key);
    if (!hit) {
        return MRFROMLONG(FALSE);
    }
    HWND owner = snapshot.windows[hit->owner];
    Focus(snapshot, hit->focus);
    if (snapshot.items[hit->owner].dlgCode & DLGC_BUTTON) {
        PressButton(hwndDlg, owner);
    }
    return MRFROMLONG(TRUE);
}

MRESULT OnHelpKey(HWND hwndDlg, std::optional<size_t> focus, const DialogItems& snapshot) {
    USHORT id = focus ? WinQueryWindowUShort(snapshot.windows[*focus], QWS_ID) : 0;
    WinSendMsg(hwndDlg, WM_HELP, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    return MRFROMLONG(TRUE);
}

// Esc cancels a top-level dialog; an embedded one leaves it to its owner.
MRESULT OnEscape(HWND hwndDlg) {
    if (IsEmbedded(hwndDlg)) {
        return MRFROMLONG(FALSE);
    }
    WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
               MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    return MRFROMLONG(TRUE);
}

MRESULT OnKeyDown(HWND hwndDlg, const controls::KeyInput& key, MPARAM mp1, MPARAM mp2) {
    DialogItems snapshot = SnapshotItems(hwndDlg);
    std::optional<size_t> focus = FocusIndex(snapshot);
    if (key.flags & KC_VIRTUALKEY) {
        switch (key.virtualKey) {
            case VK_TAB:
            case VK_BACKTAB:
                return OnTab(hwndDlg, snapshot, focus, key.virtualKey == VK_TAB && !key.shift(),
                             mp1, mp2);
            case VK_UP:
            case VK_LEFT:
                return OnArrow(hwndDlg, snapshot, focus, false);
            case VK_DOWN:
            case VK_RIGHT:
                return OnArrow(hwndDlg, snapshot, focus, true);
            case VK_ENTER:
            case VK_NEWLINE:
                return OnEnter(hwndDlg, snapshot, focus);
            case VK_ESC:
                return OnEscape(hwndDlg);
            case VK_F1:
                return OnHelpKey(hwndDlg, focus, snapshot);
            default:
                break;
        }
    }
    if ((key.flags & KC_CHAR) && !key.ctrl() && key.character > ' ' && key.character < 0x80) {
        return OnMnemonic(hwndDlg, snapshot, static_cast<char>(key.character));
    }
    return MRFROMLONG(FALSE);
}

}  // namespace

DialogItems SnapshotItems(HWND hwndDlg) {
    DialogItems snapshot;
    for (HWND child = WinQueryWindow(hwndDlg, QW_TOP); child != NULLHANDLE;
         child = WinQueryWindow(child, QW_NEXT)) {
        if (WinQueryWindowUShort(child, QWS_ID) >= kFirstFrameControlId) {
            continue;
        }
        snapshot.windows.push_back(child);
        snapshot.items.push_back(DescribeItem(child));
    }
    return snapshot;
}

std::optional<size_t> FocusIndex(const DialogItems& snapshot) {
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    for (size_t i = 0; i < snapshot.windows.size(); ++i) {
        if (focus == snapshot.windows[i] || WinIsChild(focus, snapshot.windows[i])) {
            return i;
        }
    }
    return std::nullopt;
}

bool IsEmbedded(HWND hwndDlg) {
    HWND parent = WinQueryWindow(hwndDlg, QW_PARENT);
    return parent != NULLHANDLE && parent != HWND_DESKTOP && parent != HWND_OBJECT;
}

void PressButton(HWND hwndDlg, HWND button) {
    controls::DialogTrace(hwndDlg, "presses button id", WinQueryWindowUShort(button, QWS_ID));
    if (!IsPushButton(button)) {
        WinSendMsg(button, BM_CLICK, MPFROMSHORT(FALSE), MPVOID);
        return;
    }
    USHORT id = WinQueryWindowUShort(button, QWS_ID);
    ULONG style = WinQueryWindowULong(button, QWL_STYLE);
    if (style & BS_HELP) {
        WinSendMsg(hwndDlg, WM_HELP, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    } else {
        WinSendMsg(hwndDlg, (style & BS_SYSCOMMAND) ? WM_SYSCOMMAND : WM_COMMAND, MPFROMSHORT(id),
                   MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    }
}

MRESULT OnDialogChar(HWND hwndDlg, MPARAM mp1, MPARAM mp2) {
    controls::KeyInput key = controls::DecodeKey(mp1, mp2);
    MRESULT used = key.released() ? MRFROMLONG(FALSE) : OnKeyDown(hwndDlg, key, mp1, mp2);
    if (LONGFROMMR(used) == 0 && IsEmbedded(hwndDlg)) {
        return controls::PassKeyToOwner(hwndDlg, mp1, mp2);
    }
    return used;
}

}  // namespace pm::dialog
