// Every refill of the file list runs through here, under the list's fill
// gate, together with the selection line that reads the new list's totals;
// so do the changes of its view and sort order.
// So two refills asked for on different threads never interleave their
// records, and the list ends up as the last one asked for left it.
#pragma once

#include <os2.h>

#include <optional>
#include <string>

#include "fileops/drive_services.h"
#include "state/fill_gate.h"

struct AppState;

// A directory of a drive: drive-relative ("\A\B", "" for the root).
struct FileListPlace {
    std::string directory;
    ULONG drive;
};

// Lists `place`, or the list's own directory again without one, with the
// "Filters" mask, then writes the selection line. Says whether the directory
// could be listed (the list stays empty when it could not).
DirectoryCheck RefillFileList(AppState& state,
                              const std::optional<FileListPlace>& place = std::nullopt);
// The same with a ticket reserved when the refill was asked for.
DirectoryCheck RefillFileList(AppState& state, const std::optional<FileListPlace>& place,
                              FillGate::Ticket ticket);

// The view and the sort order change between refills, never during one: a
// refill reads both.
void SetFileListView(AppState& state, ULONG viewCode);
void SetFileListSort(AppState& state, USHORT sortKind);
