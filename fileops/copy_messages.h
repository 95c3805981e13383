// The questions and the notice of a copy or move run, shown from its thread
// and owned by the main frame.
#pragma once

#include <os2.h>

#include <string>

inline constexpr ULONG kCopyMessageBoxId = 508;

// "Notice!": directory trees cannot be moved.
void ShowDirectoryMoveNotice(HWND frame);
// "WARNING!" before a directory tree is recreated; true for OK.
bool ConfirmTreeCopy(HWND frame, const std::string& directoryName);
// "WARNING!" before a missing destination directory is created; true for OK.
bool ConfirmCreateDestination(HWND frame);
// "WARNING!" before an existing file is replaced, Cancel the default; true for OK.
bool ConfirmReplace(HWND frame, const std::string& displayName);
