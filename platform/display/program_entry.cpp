// The program's main(): display thread here, application on its own thread.
#include "display/program_entry.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "display/qt_driver.h"
#include "drg/remote_render.h"
#include "pm/display_driver.h"
#include "pm/peers/remote_windows.h"

namespace display {

namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (NonEmptyEnv(name)) {
            return true;
        }
    }
    return false;
}

enum class XWayland { kNotNeeded, kChosen, kMissing };

// PM places menus, dialogs and drag images at absolute screen positions,
// which a Wayland client may not do: on a Wayland desktop the program runs
// through XWayland, and says so once.
XWayland ChooseXWayland(const char* programName) {
    if (!NonEmptyEnv("WAYLAND_DISPLAY") || NonEmptyEnv("QT_QPA_PLATFORM"))
        return XWayland::kNotNeeded;
    if (!NonEmptyEnv("DISPLAY")) {
        std::fprintf(stderr,
                     "%s: this Wayland desktop offers no XWayland (DISPLAY is not set), "
                     "which Brevanto needs for its windows\n",
                     programName);
        return XWayland::kMissing;
    }
    std::fprintf(stderr, "%s: running through XWayland on this Wayland desktop\n", programName);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return XWayland::kChosen;
}

}  // namespace

int PmRunProgram(int argc, char** argv, int (*entry)(int, char**)) {
    std::string name =
        argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "brevanto";
    // Qt aborts without a display; say so in one line instead.
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "%s: cannot open the display (set DISPLAY or WAYLAND_DISPLAY, or "
                     "QT_QPA_PLATFORM=offscreen)\n",
                     name.c_str());
        return 1;
    }
    XWayland xwayland = ChooseXWayland(name.c_str());
    if (xwayland == XWayland::kMissing)
        return 1;
    QGuiApplication application(argc, argv);
    // Programs the user starts from here choose their own display.
    if (xwayland == XWayland::kChosen)
        unsetenv("QT_QPA_PLATFORM");
    // Quitting is PM's decision, not the last host window's.
    application.setQuitOnLastWindowClosed(false);
    QtDisplayDriver driver;
    pm::SetDisplayDriver(&driver);
    // Another running copy reaches our windows from now on (drags, renders).
    drg::InstallRenderCarrier();
    pm::StartRemoteWindows();
    int result = 0;
    std::thread program([&] {
        result = entry(argc, argv);
        driver.OnDisplayThread([] { QCoreApplication::exit(0); }, QtDisplayDriver::Wait::kNo);
    });
    QGuiApplication::exec();
    program.join();
    pm::StopRemoteWindows();
    pm::SetDisplayDriver(nullptr);
    return result;
}

}  // namespace display
