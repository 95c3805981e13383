// Zip File(s): dialog 1800 asks for the archive's name, then the archiver
// zips the marked files, a marked directory tree or the whole source drive
// into the destination directory while the dialog waits for its end.
#pragma once

#include <os2.h>

#include <string>

#include "external/drop_origin.h"

struct AppState;

// The archiver's list of names, in the start directory and named per
// process, so two running copies never share one.
std::string ListFileName(const AppState& state);

// Modal; returns when the archiver has ended or the user cancelled. A drop
// names its one record and whom to tell when the archiver has ended.
void ZipDialog(AppState& state, const DropOrigin& origin = {});
