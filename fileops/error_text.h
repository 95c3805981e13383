// The error box: a fixed text for each system error code the program reports.
#pragma once

#include <os2.h>

// The program's own code for an operation that found nothing selected.
inline constexpr ULONG kErrorNoFilesSelected = 70000;

// The text for a code, or nullptr when the code is not one the box reports.
PCSZ ErrorText(ULONG code);

// Shows the text for the code in a modal "ERROR!" box owned by `owner`, on the
// calling thread; a code without a text shows nothing.
void ShowError(HWND owner, ULONG code);

// For a failure that must never pass unseen: a code without a text of its
// own shows "General Failure!".
void ShowFailure(HWND owner, ULONG code);
