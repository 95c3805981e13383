// Zip File(s): dialog 1800 asks for the archive's name, then the archiver
// zips the marked files, a marked directory tree or the whole source drive
// into the destination directory while the dialog waits for its end.
#pragma once

#include <os2.h>

#include <string>

struct AppState;

// The archiver's list of names, in the start directory and named per
// process, so two running copies never share one.
std::string ListFileName(const AppState& state);

// Modal; returns when the archiver has ended or the user cancelled.
void ZipDialog(AppState& state);
