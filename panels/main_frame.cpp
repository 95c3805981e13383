// The program's standard frame window.
#include "panels/main_frame.h"

namespace {

constexpr ULONG kClientWindowBytes = 8;

}  // namespace

MainFrame::MainFrame(HAB hab, ULONG frameFlags, PCSZ className, PFNWP clientProcedure, PCSZ title,
                     ULONG resourceId)
    : hab_(hab) {
    WinRegisterClass(hab, className, clientProcedure,
                     CS_SIZEREDRAW | CS_CLIPSIBLINGS | CS_CLIPCHILDREN, kClientWindowBytes);
    frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &frameFlags, className, title, 0, NULLHANDLE,
                                resourceId, &client_);
}

MainFrame::~MainFrame() {
    WinDestroyWindow(client_);
    WinDestroyWindow(frame_);
}
