// The message window ("messagewin"): a sizeable frame that shows a long text
// in a multi-line edit control, such as an archive comment.
#pragma once

#include <os2.h>

#include <string>

// Shows `text` and returns once the window has been closed: by its close
// command, or as soon as it loses the focus. Runs a message loop of its own
// on the calling thread meanwhile.
void ShowMessageWindow(const std::string& text, PCSZ title, HWND owner);
