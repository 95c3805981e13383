#include "pm/controls/standard/standard_controls.h"

#include <algorithm>
#include <mutex>

#include <os2.h>

#include "pm/builtin_classes.h"
#include "pm/controls/standard/check_button.h"
#include "pm/controls/standard/combo_box.h"
#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/entry_field.h"
#include "pm/controls/standard/list_box.h"
#include "pm/controls/standard/multi_line_edit.h"
#include "pm/controls/standard/notebook.h"
#include "pm/controls/standard/spin_button.h"
#include "pm/window_manager.h"

namespace pm::controls {
namespace {

// WC_BUTTON draws push buttons itself; check boxes and radio buttons are its
// other styles and come here. Set once, before the class is replaced.
PFNWP pushButtonProc = nullptr;

MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (IsCheckButtonStyle(WinQueryWindowULong(hwnd, QWL_STYLE))) {
        return CheckButtonProc(hwnd, msg, mp1, mp2);
    }
    return pushButtonProc(hwnd, msg, mp1, mp2);
}

// Puts ButtonProc in front of the system's button class.
void ExtendButtonClass() {
    ULONG style = 0;
    ULONG bytes = kControlWindowBytes;
    {
        WmLock lock(Wm().lock);
        auto found = Wm().classes.find(WC_BUTTON);
        if (found == Wm().classes.end()) {
            return;
        }
        pushButtonProc = found->second->proc;
        style = found->second->style;
        bytes = std::max(bytes, found->second->cbWindowData);
    }
    RegisterClass(WC_BUTTON, ButtonProc, style, bytes);
}

}  // namespace

void RegisterStandardControls() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct Class {
            PCSZ name;
            PFNWP proc;
        };
        for (const Class& control :
             {Class{WC_ENTRYFIELD, EntryFieldProc}, Class{WC_LISTBOX, ListBoxProc},
              Class{WC_COMBOBOX, ComboBoxProc}, Class{WC_SPINBUTTON, SpinButtonProc},
              Class{WC_MLE, MultiLineEditProc}, Class{WC_NOTEBOOK, NotebookProc}}) {
            WinRegisterClass(NULLHANDLE, control.name, control.proc, CS_PUBLIC | CS_PARENTCLIP,
                             kControlWindowBytes);
        }
        ExtendButtonClass();
    });
}

}  // namespace pm::controls
