// A small PM program for the drag tests on a real X server: a frame with a
// source pane that drags two files (a.txt, b.txt of C:\DIR\) with button 2 and
// a target pane that takes drops from any window carrying the 123456 marker
// and then asks the source to render the first item (DM_RENDER). It reports
// each step as one line on standard output, which the test reads:
//   ready <source x> <source y> <target x> <target y> <source> <target>
//         (X screen coordinates, then the window handles)
//   command <id>   (WM_COMMAND posted to the source pane)
//   begindrag / dragged <target|none>
//   over <operation> / leave / drop <source names> / render <answer>
//   render-request <render-to name> <operation>
// Arguments: the frame's title, its x and y on the screen, and "hang" to
// make the source never answer DM_RENDER (the test kills it meanwhile).
#include <os2.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/program_entry.h"

namespace {

constexpr ULONG kMarker = 123456;
constexpr ULONG kRenderNow = WM_USER + 1;
constexpr LONG kPaneSize = 160;

bool hangOnRender = false;

void Report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string NameOf(HSTR hstr) {
    char buffer[261] = "";
    DrgQueryStrName(hstr, sizeof buffer, buffer);
    return buffer;
}

void StartDrag(HWND pane) {
    Report("begindrag");
    PDRAGINFO info = DrgAllocDraginfo(2);
    const char* names[] = {"a.txt", "b.txt"};
    for (ULONG i = 0; i < 2; ++i) {
        DRAGITEM item{};
        item.hwndItem = pane;
        item.ulItemID = i;
        item.hstrType = DrgAddStrHandle("Unknown");
        item.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
        item.hstrContainerName = DrgAddStrHandle("C:\\DIR\\");
        item.hstrSourceName = DrgAddStrHandle(names[i]);
        item.hstrTargetName = DrgAddStrHandle(names[i]);
        item.fsSupportedOps = DO_COPYABLE | DO_MOVEABLE;
        DrgSetDragitem(info, &item, sizeof item, i);
    }
    DRAGIMAGE image{sizeof image, 0,        WinQuerySysPointer(HWND_DESKTOP, SPTR_MULTFILE, FALSE),
                    {0, 0},       DRG_ICON, -14,
                    -14};
    HWND target = DrgDrag(pane, info, &image, 1, VK_BUTTON2, nullptr);
    Report(std::string("dragged ") + (target != NULLHANDLE ? "target" : "none"));
    DrgFreeDraginfo(info);
}

MRESULT EXPENTRY SourceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_BEGINDRAG) {
        StartDrag(hwnd);
        return MRFROMLONG(TRUE);
    }
    if (msg == WM_COMMAND) {
        Report("command " + std::to_string(SHORT1FROMMP(mp1)));
        return nullptr;
    }
    if (msg == DM_RENDER) {
        auto* transfer = static_cast<PDRAGTRANSFER>(PVOIDFROMMP(mp1));
        char operation[16];
        std::snprintf(operation, sizeof operation, "%x", transfer->usOperation);
        Report("render-request " + NameOf(transfer->hstrRenderToName) + " " + operation + " " +
               NameOf(transfer->pditem->hstrSourceName));
        if (hangOnRender) {
            pause();
        }
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT DragOver(PDRAGINFO info) {
    DrgAccessDraginfo(info);
    const bool marked = WinQueryWindowULong(info->hwndSource, 0) == kMarker;
    const bool offered = DrgVerifyRMF(DrgQueryDragitemPtr(info, 0), "DRM_OS2FILE", "DRF_UNKNOWN");
    const USHORT operation = info->usOperation;
    DrgFreeDraginfo(info);
    char line[64];
    std::snprintf(line, sizeof line, "over %x%s", operation, marked ? "" : " unmarked");
    Report(line);
    return MRFROM2SHORT(marked && offered ? DOR_DROP : DOR_NODROPOP, operation);
}

void Render(PDRAGINFO info) {
    PDRAGITEM item = DrgQueryDragitemPtr(info, 0);
    PDRAGTRANSFER transfer = DrgAllocDragtransfer(1);
    transfer->hwndClient = info->hwndSource;
    transfer->pditem = item;
    transfer->hstrSelectedRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
    transfer->hstrRenderToName = DrgAddStrHandle("D:\\TARGET\\a.txt");
    transfer->usOperation = info->usOperation;
    MRESULT answer = DrgSendTransferMsg(item->hwndItem, DM_RENDER, MPFROMP(transfer), nullptr);
    Report("render " + std::to_string(LONGFROMMR(answer)));
    DrgDeleteStrHandle(transfer->hstrSelectedRMF);
    DrgDeleteStrHandle(transfer->hstrRenderToName);
    DrgFreeDragtransfer(transfer);
}

MRESULT EXPENTRY TargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case DM_DRAGOVER:
            return DragOver(static_cast<PDRAGINFO>(PVOIDFROMMP(mp1)));
        case DM_DRAGLEAVE:
            Report("leave");
            return nullptr;
        case DM_DROP: {
            auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
            WinPostMsg(hwnd, kRenderNow, mp1, nullptr);
            DrgAccessDraginfo(info);
            Report("drop " + NameOf(DrgQueryDragitemPtr(info, 0)->hstrContainerName) +
                   NameOf(DrgQueryDragitemPtr(info, 0)->hstrSourceName) + "," +
                   NameOf(DrgQueryDragitemPtr(info, 1)->hstrSourceName));
            return nullptr;
        }
        case kRenderNow: {
            // Later, as the object window does: the block is still ours.
            auto* info = static_cast<PDRAGINFO>(PVOIDFROMMP(mp1));
            Render(info);
            DrgDeleteDraginfoStrHandles(info);
            DrgFreeDraginfo(info);
            return nullptr;
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        RECTL rect;
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
        WinFillRect(hps, &rect, CLR_PALEGRAY);
        WinEndPaint(hps);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY PaneProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, ULONG color, PFNWP next) {
    if (msg == WM_PAINT) {
        RECTL rect;
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rect);
        WinFillRect(hps, &rect, static_cast<LONG>(color));
        WinEndPaint(hps);
        return nullptr;
    }
    return next(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY PaintedSourceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return PaneProc(hwnd, msg, mp1, mp2, CLR_BLUE, SourceProc);
}

MRESULT EXPENTRY PaintedTargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return PaneProc(hwnd, msg, mp1, mp2, CLR_DARKGREEN, TargetProc);
}

// The centre of a pane in X screen coordinates (origin top left).
std::string CentreOnScreen(HWND pane) {
    POINTL centre{kPaneSize / 2, kPaneSize / 2};
    WinMapWindowPoints(pane, HWND_DESKTOP, &centre, 1);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    return std::to_string(centre.x) + " " + std::to_string(screenHeight - 1 - centre.y);
}

int ProbeMain(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    hangOnRender = argc > 4 && std::string(argv[4]) == "hang";
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "ProbeClient", ClientProc, CS_CLIPCHILDREN, 0);
    WinRegisterClass(hab, "ProbeSource", PaintedSourceProc, 0, 4);
    WinRegisterClass(hab, "ProbeTarget", PaintedTargetProc, 0, 4);
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "ProbeClient", argv[1], 0, NULLHANDLE,
                                    0, &client);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    WinSetWindowPos(frame, HWND_TOP, std::atol(argv[2]),
                    screenHeight - std::atol(argv[3]) - kPaneSize - 60, 2 * kPaneSize + 60,
                    kPaneSize + 60, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
    HWND source = WinCreateWindow(client, "ProbeSource", "", WS_VISIBLE, 10, 10, kPaneSize,
                                  kPaneSize, client, HWND_TOP, 1, nullptr, nullptr);
    HWND target = WinCreateWindow(client, "ProbeTarget", "", WS_VISIBLE, kPaneSize + 30, 10,
                                  kPaneSize, kPaneSize, client, HWND_TOP, 2, nullptr, nullptr);
    WinSetWindowULong(source, 0, kMarker);
    Report("ready " + CentreOnScreen(source) + " " + CentreOnScreen(target) + " " +
           std::to_string(source) + " " + std::to_string(target));
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
        WinDispatchMsg(hab, &qmsg);
    }
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return display::PmRunProgram(argc, argv, ProbeMain);
}
