// The default-button emphasis follows the focus: a push button with the focus
// is the default (drawn so, and pressed by Enter); while any other control has
// it, the dialog's BS_DEFAULT button is the default again.
#pragma once

#include <os2.h>

namespace pm::dialog {

// The push button that is the default while the focus is on no push button:
// the first enabled one with BS_DEFAULT, or NULLHANDLE.
HWND StyledDefaultButton(HWND hwndDlg);

// A focus change the dialog heard of: moves BM_SETDEFAULT to the button that
// is the default now.
void FollowFocusWithDefault(HWND hwndDlg);

}  // namespace pm::dialog
