// The program's main(): display thread here, application on its own thread.
#include "display/program_entry.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "display/qt_driver.h"
#include "pm/display_driver.h"

namespace display {

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace

int PmRunProgram(int argc, char** argv, int (*entry)(int, char**)) {
    // Qt aborts without a display; say so in one line instead.
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "%s: cannot open the display (set DISPLAY or WAYLAND_DISPLAY, or "
                     "QT_QPA_PLATFORM=offscreen)\n",
                     argc > 0 ? argv[0] : "brevanto");
        return 1;
    }
    QGuiApplication application(argc, argv);
    // Quitting is PM's decision, not the last host window's.
    application.setQuitOnLastWindowClosed(false);
    QtDisplayDriver driver;
    pm::SetDisplayDriver(&driver);
    int result = 0;
    std::thread program([&] {
        result = entry(argc, argv);
        driver.OnDisplayThread([] { QCoreApplication::exit(0); }, QtDisplayDriver::Wait::kNo);
    });
    QGuiApplication::exec();
    program.join();
    pm::SetDisplayDriver(nullptr);
    return result;
}

}  // namespace display
