// System values (sizes of screen and standard parts) and the alarm.
#include "pm/display_driver.h"

namespace {

// Without a display the program still sees a screen of a usual size and the
// usual double-click time.
constexpr SIZEL kHeadlessScreen{1024, 768};
constexpr ULONG kHeadlessDoubleClickTime = 500;

SIZEL ScreenSize() {
    pm::DisplayDriver* driver = pm::CurrentDisplayDriver();
    return driver != nullptr ? driver->ScreenSize() : kHeadlessScreen;
}

// The host decides which presses make a double click, so PM reports its time.
ULONG DoubleClickTime() {
    pm::DisplayDriver* driver = pm::CurrentDisplayDriver();
    return driver != nullptr ? driver->DoubleClickTime() : kHeadlessDoubleClickTime;
}

}  // namespace

LONG WinQuerySysValue(HWND, LONG iSysValue) {
    switch (iSysValue) {
        case SV_CXSCREEN:
            return ScreenSize().cx;
        case SV_CYSCREEN:
            return ScreenSize().cy;
        case SV_CXVSCROLL:
        case SV_CYHSCROLL:
            return 16;
        case SV_CXBORDER:
        case SV_CYBORDER:
            return 1;
        case SV_CXPOINTER:
        case SV_CYPOINTER:
        case SV_CXICON:
        case SV_CYICON:
            return 32;
        case SV_CYTITLEBAR:
        case SV_CYMENU:
            return 20;
        case SV_DBLCLKTIME:
            return static_cast<LONG>(DoubleClickTime());
        default:
            return 0;
    }
}

BOOL WinAlarm(HWND, ULONG rgfType) {
    // The pitches of the three alarms differ so that they can be told apart.
    ULONG frequency = rgfType == WA_ERROR ? 880 : rgfType == WA_WARNING ? 660 : 440;
    return DosBeep(frequency, 100) == NO_ERROR ? TRUE : FALSE;
}
