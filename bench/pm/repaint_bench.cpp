// Full repaint of an 800 x 600 frame whose client draws 200 lines of text (four
// columns of 50), on the offscreen display. Prints the mean time per repaint
// against one 60 Hz frame (16.7 ms).
#include <os2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/program_entry.h"

namespace {

constexpr int kRepaints = 50;
constexpr int kLines = 200;
constexpr int kColumns = 4;
constexpr double kFrameMs = 1000.0 / 60.0;

MRESULT EXPENTRY TextClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_PAINT) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    RECTL rect;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
    WinQueryWindowRect(hwnd, &rect);
    WinFillRect(hps, &rect, SYSCLR_WINDOW);
    LONG columnWidth = rect.xRight / kColumns;
    LONG lineHeight = rect.yTop / (kLines / kColumns);
    for (int i = 0; i < kLines; ++i) {
        LONG x = (i / (kLines / kColumns)) * columnWidth;
        LONG top = rect.yTop - (i % (kLines / kColumns)) * lineHeight;
        RECTL line{x, top - lineHeight, x + columnWidth, top};
        std::string text = "FILE" + std::to_string(i) + ".TXT  12,345  4-01-96";
        WinDrawText(hps, -1, text.c_str(), &line, CLR_BLACK, CLR_WHITE, DT_LEFT | DT_TOP);
    }
    WinEndPaint(hps);
    return nullptr;
}

int Bench(int, char**) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "BenchText", TextClientProc, CS_SIZEREDRAW, 4);
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "BenchText", "Repaint", 0, NULLHANDLE,
                                    1, &client);
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 800, 600, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    WinUpdateWindow(frame);  // first paint loads the fonts; not measured
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRepaints; ++i) {
        WinInvalidateRect(frame, nullptr, TRUE);
        WinUpdateWindow(frame);
    }
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    double perRepaint = elapsed.count() / kRepaints;
    std::printf(
        "full repaint of an 800 x 600 frame with %d text lines: %.2f ms, %.2f of a 60 Hz "
        "frame (target < 1)\n",
        kLines, perRepaint, perRepaint / kFrameMs);
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return display::PmRunProgram(argc, argv, Bench);
}
