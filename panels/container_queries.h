// Questions the main window asks of the panes' containers.
#pragma once

#include <os2.h>

#include "panels/file_record.h"

struct AppState;

FileRecord* CursoredRecord(HWND container);
FileRecord* FirstSelectedRecord(HWND container);
FileRecord* NextSelectedRecord(HWND container, FileRecord* after);
void SetRecordEmphasis(HWND container, FileRecord* record, ULONG emphasis, bool on);

// The cursored record's name becomes the name a refill puts the cursor back
// on; without a cursored record the earlier name stays.
void KeepCursorName(AppState& state);
