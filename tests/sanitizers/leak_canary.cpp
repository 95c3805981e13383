// Leaks on purpose from our own code, once on the program's thread and once
// on the display thread from inside Qt's event dispatch, after starting the
// display as every program does. Run under the address sanitizer with the
// tests' suppressions, LeakSanitizer must still report both: the suppressions
// cover the libraries' own blocks only.
#include "display/program_entry.h"
#include "display/qt_driver.h"
#include "pm/display_driver.h"

#include <os2.h>

#include <cstring>

namespace {

constexpr std::size_t kLeakBytes = 64;

// Written and forgotten, so that the compiler keeps the allocation.
char* volatile lastBlock = nullptr;

void LeakOnTheProgramThread() {
    lastBlock = new char[kLeakBytes];
    std::memset(lastBlock, 1, kLeakBytes);
    lastBlock = nullptr;
}

void LeakOnTheDisplayThread() {
    lastBlock = new char[kLeakBytes * 2];
    std::memset(lastBlock, 2, kLeakBytes * 2);
    lastBlock = nullptr;
}

int Program(int, char**) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    LeakOnTheProgramThread();
    auto* driver = dynamic_cast<display::QtDisplayDriver*>(pm::CurrentDisplayDriver());
    if (driver != nullptr) {
        driver->OnDisplayThread(LeakOnTheDisplayThread, display::QtDisplayDriver::Wait::kYes);
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return driver != nullptr ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    return display::PmRunProgram(argc, argv, Program);
}
