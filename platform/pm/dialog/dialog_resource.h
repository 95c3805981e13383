// Dialog resources: the program's dialog templates as C++ tables, found by
// resource id.
//
// The application declares its dialogs in resources/ and registers them at
// start-up; WinDlgBox and WinLoadDlg build dialogs from them.
#pragma once

#include <os2.h>

#include <memory>
#include <string>
#include <vector>

namespace pm {

// One control. The rectangle is in pixels from the lower-left corner of the
// dialog's interior, y up.
struct DialogItemTemplate {
    std::string windowClass;  // WC_BUTTON, WC_ENTRYFIELD, ... or a registered class
    ULONG id = 0;
    std::string text;  // "~" before a mnemonic letter
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    ULONG style = 0;  // WS_VISIBLE, WS_TABSTOP, WS_GROUP, WS_DISABLED and the class's own
    PVOID controlData = nullptr;  // ENTRYFDATA and the like; must outlive the dialogs
};

// The dialog: its frame and its controls in Z order, which is the Tab order.
// The first tab stop gets the focus unless the dialog procedure sets it in
// WM_INITDLG and returns TRUE.
struct DialogTemplate {
    std::string title;
    LONG cx = 0;
    LONG cy = 0;
    ULONG style = 0;       // WS_VISIBLE: shown as soon as it is loaded
    ULONG frameFlags = 0;  // FCF_TITLEBAR, FCF_SYSMENU, FCF_DLGBORDER ...
    std::string font;      // a "points.face" presentation font, or empty
    std::vector<DialogItemTemplate> items;
};

// Replaces any dialog registered under the same id. hmod NULLHANDLE is the
// program itself.
void RegisterDialogResource(HMODULE hmod, ULONG id, DialogTemplate dialog);
// Empty when no dialog of that id is registered.
std::shared_ptr<const DialogTemplate> FindDialogResource(HMODULE hmod, ULONG id);

}  // namespace pm
