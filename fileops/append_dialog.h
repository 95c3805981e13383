// Append Files (2800): the marked files, or one dropped file, appended one
// after the other to a target text file.
#pragma once

#include <os2.h>

#include "panels/file_record.h"

struct AppState;

// Runs the dialog on the calling thread, owned by `owner`. With a
// `singleRecord` (a drop of an unmarked record) the list holds only that
// record; otherwise the marked records of the last-focus pane.
void OpenAppendDialog(AppState& state, HWND owner, FileRecord* singleRecord = nullptr);
