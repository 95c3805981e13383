// Presentation spaces for target emphasis: a target draws over its window
// while the pointer is over it, outside of WM_PAINT.
#include <os2.h>

HPS DrgGetPS(HWND hwnd) {
    return WinGetPS(hwnd);
}

BOOL DrgReleasePS(HPS hps) {
    return WinReleasePS(hps);
}
