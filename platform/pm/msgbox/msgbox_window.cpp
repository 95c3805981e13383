// WinMessageBox: a dialog made on the calling thread's queue, with a body that
// draws the icon and the text lines, and one push button per answer. The
// dialog manager runs it modally (the owner disabled) and centres it on the
// owner; the box sizes itself to its text once it can measure it.
#include "msgbox_layout.h"
#include "msgbox_test_hooks.h"

#include "pm/look.h"
#include "pm/menu/menu_window.h"

#include <memory>

namespace pm {
namespace {

constexpr PCSZ kBodyClass = "BrevantoMessageBoxBody";
constexpr PCSZ kMessageBoxFont = "9.WarpSans";
constexpr ULONG kBodyId = 0x7FF0;
constexpr LONG kBoxStateWord = 0;

struct MessageBoxState {
    std::string text;
    ULONG style = 0;
    MessageBoxLayout layout;
};

MessageBoxState* BoxStateOf(HWND hwnd) {
    return static_cast<MessageBoxState*>(WinQueryWindowPtr(hwnd, kBoxStateWord));
}

LONG IconPointerOf(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::kQuestion:
            return SPTR_ICONQUESTION;
        case MessageBoxIcon::kWarning:
            return SPTR_ICONWARNING;
        case MessageBoxIcon::kInformation:
            return SPTR_ICONINFORMATION;
        case MessageBoxIcon::kError:
            return SPTR_ICONERROR;
        case MessageBoxIcon::kNone:
            break;
    }
    return 0;
}

void PaintBody(HWND hwnd) {
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
    RECTL all{};
    WinQueryWindowRect(hwnd, &all);
    look::Fill(hps, all, look::Background(hwnd, SYSCLR_DIALOGBACKGROUND));
    HWND dialog = WinQueryWindow(hwnd, QW_PARENT);
    if (const MessageBoxState* box = BoxStateOf(dialog)) {
        const MessageBoxLayout& layout = box->layout;
        if (LONG pointer = IconPointerOf(layout.icon)) {
            look::DrawPointerImage(hps, layout.iconRect,
                                   WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE), false);
        }
        LONG lineHeight = layout.lines.empty() ? 0
                                               : (layout.textRect.yTop - layout.textRect.yBottom) /
                                                     static_cast<LONG>(layout.lines.size());
        RECTL line = layout.textRect;
        line.yBottom = line.yTop - lineHeight;
        // Plain text: a "~" in a message is shown, not taken as a mnemonic.
        for (const std::string& text : layout.lines) {
            WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &line, SYSCLR_WINDOWTEXT,
                        SYSCLR_DIALOGBACKGROUND, DT_LEFT | DT_VCENTER);
            line.yTop -= lineHeight;
            line.yBottom -= lineHeight;
        }
    }
    WinEndPaint(hps);
}

MRESULT EXPENTRY BodyProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        PaintBody(hwnd);
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

RECTL RectOnDesktop(HWND hwnd) {
    RECTL rect{};
    WinQueryWindowRect(hwnd, &rect);
    WinMapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<PPOINTL>(&rect), 2);
    return rect;
}

// Lays the box out in its own font, sizes it, centres it on its owner and
// makes the body and the buttons. Returns the default button.
HWND BuildBox(HWND hwndDlg, MessageBoxState& box) {
    box.layout = LayoutMessageBox(box.text, box.style, MeasureFor(hwndDlg));
    const MessageBoxLayout& layout = box.layout;
    RECTL screen{0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                 WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
    HWND owner = WinQueryWindow(hwndDlg, QW_OWNER);
    RECTL around = owner != NULLHANDLE ? RectOnDesktop(owner) : screen;
    POINTL at = CentreOn(around, layout.client, screen);
    WinSetWindowPos(hwndDlg, NULLHANDLE, at.x, at.y, layout.client.cx, layout.client.cy,
                    SWP_MOVE | SWP_SIZE);

    WinCreateWindow(hwndDlg, kBodyClass, "", WS_VISIBLE, 0, 0, layout.client.cx, layout.client.cy,
                    hwndDlg, HWND_BOTTOM, kBodyId, nullptr, nullptr);
    HWND defaultButton = NULLHANDLE;
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        const MessageBoxButton& button = layout.buttons[i];
        ULONG style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (i == 0 ? WS_GROUP : 0) |
                      (i == layout.defaultButton ? BS_DEFAULT : 0) |
                      (button.id == MBID_HELP ? BS_HELP : 0);
        HWND created = WinCreateWindow(
            hwndDlg, WC_BUTTON, button.label.c_str(), style, button.rect.xLeft, button.rect.yBottom,
            button.rect.xRight - button.rect.xLeft, button.rect.yTop - button.rect.yBottom, hwndDlg,
            HWND_TOP, button.id, nullptr, nullptr);
        if (i == layout.defaultButton) {
            defaultButton = created;
        }
    }
    return defaultButton;
}

bool IsAnswerOf(const MessageBoxLayout& layout, ULONG id) {
    for (const MessageBoxButton& button : layout.buttons) {
        if (button.id == id) {
            return true;
        }
    }
    return false;
}

// Esc reaches a dialog as DID_CANCEL; a box without Cancel answers it with
// its only button, or not at all.
void OnCommand(HWND hwndDlg, MessageBoxState& box, USHORT id, USHORT source) {
    if (id == MBID_HELP) {
        WinSendMsg(WinQueryWindow(hwndDlg, QW_OWNER), WM_HELP, MPFROMSHORT(id),
                   MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        return;
    }
    if (source != CMDSRC_OTHER && !IsAnswerOf(box.layout, id)) {
        std::optional<ULONG> escape = box.layout.EscapeAnswer();
        if (id != DID_CANCEL || !escape) {
            return;
        }
        id = static_cast<USHORT>(*escape);
    }
    WinDismissDlg(hwndDlg, id);
}

bool OnChar(HWND hwndDlg, MessageBoxState& box, MPARAM mp1, MPARAM mp2) {
    USHORT flags = SHORT1FROMMP(mp1);
    if ((flags & (KC_KEYUP | KC_CTRL | KC_ALT)) || !(flags & KC_CHAR)) {
        return false;
    }
    std::optional<ULONG> answer = box.layout.AnswerForMnemonic(SHORT1FROMMP(mp2));
    if (!answer || *answer == MBID_HELP) {
        return false;
    }
    WinDismissDlg(hwndDlg, *answer);
    return true;
}

MRESULT EXPENTRY MessageBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    MessageBoxState* box = BoxStateOf(hwnd);
    switch (msg) {
        case WM_INITDLG: {
            box = static_cast<MessageBoxState*>(PVOIDFROMMP(mp2));
            WinSetWindowPtr(hwnd, kBoxStateWord, box);
            HWND defaultButton = BuildBox(hwnd, *box);
            WinSetFocus(HWND_DESKTOP, defaultButton != NULLHANDLE ? defaultButton : hwnd);
            return MRFROMLONG(TRUE);
        }
        case WM_COMMAND:
            if (box) {
                OnCommand(hwnd, *box, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2));
                return MRFROMLONG(0);
            }
            break;
        case WM_CHAR:
            if (box && OnChar(hwnd, *box, mp1, mp2)) {
                return MRFROMLONG(TRUE);
            }
            break;
        case WM_DESTROY:
            WinSetWindowPtr(hwnd, kBoxStateWord, nullptr);
            break;
        default:
            break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

}  // namespace
}  // namespace pm

using namespace pm;

ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow,
                    ULONG flStyle) {
    HAB hab = WinQueryAnchorBlock(hwndOwner != NULLHANDLE ? hwndOwner : HWND_DESKTOP);
    WinRegisterClass(hab, kBodyClass, BodyProc, 0, 0);
    auto box = std::make_unique<MessageBoxState>();
    box->text = pszText ? pszText : "";
    box->style = flStyle;
    DLGTEMPLATE dialog{idWindow,
                       pszCaption ? pszCaption : "",
                       200,
                       100,
                       0,
                       FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER,
                       kMessageBoxFont,
                       nullptr,
                       0};
    HWND hwndBox = WinCreateDlg(hwndParent != NULLHANDLE ? hwndParent : HWND_DESKTOP, hwndOwner,
                                MessageBoxProc, &dialog, box.get());
    if (hwndBox == NULLHANDLE) {
        return MBID_ERROR;
    }
    MessageBoxRecord record{hwndBox, hwndOwner, dialog.pszTitle, box->text,
                            flStyle, idWindow,  std::nullopt};
    std::uint64_t serial = RecordShownMessageBox(record);
    if (std::optional<ULONG> answer = TakeMessageBoxAnswer(serial)) {
        WinPostMsg(hwndBox, WM_COMMAND, MPFROMSHORT(static_cast<USHORT>(*answer)),
                   MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    }
    ULONG result = WinProcessDlg(hwndBox);
    WinDestroyWindow(hwndBox);
    RecordMessageBoxAnswer(serial, result);
    return result;
}
