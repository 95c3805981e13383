// The brevanto executable: the display driver on this thread, the program on
// the application's main thread.
#include "app/app_state.h"
#include "app/startup.h"
#include "display/program_entry.h"

namespace {

int ProgramEntry(int argc, char** argv) {
    // Lives until the process ends: the object window's thread still uses it.
    static AppState state;
    return RunBrevanto(state, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    return display::PmRunProgram(argc, argv, ProgramEntry);
}
