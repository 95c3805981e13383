#include "pm/controls/standard/standard_controls.h"

#include <mutex>

#include <os2.h>

#include "pm/controls/standard/combo_box.h"
#include "pm/controls/standard/control_window.h"
#include "pm/controls/standard/entry_field.h"
#include "pm/controls/standard/list_box.h"
#include "pm/controls/standard/multi_line_edit.h"
#include "pm/controls/standard/notebook.h"
#include "pm/controls/standard/spin_button.h"

namespace pm::controls {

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
    });
}

}  // namespace pm::controls
