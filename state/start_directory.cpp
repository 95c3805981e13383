/*
 * Makes the start drive current, then sets its directory by a path rooted with a backslash.
 */
#include "state/start_directory.h"

#include <string>

#include "state/app_state.h"

void MakeStartDirectoryCurrent(const AppState& state) {
    DosSetDefaultDisk(state.startDrive);
    std::string directory = "\\" + state.startDirectory;
    DosSetCurrentDir(directory.c_str());
}
