// The program's standard frame window and its client.
#pragma once

#include <os2.h>

class MainFrame {
  public:
    // Registers `className` with `clientProcedure` and creates the frame,
    // hidden, with resources `resourceId` from the program itself.
    MainFrame(HAB hab, ULONG frameFlags, PCSZ className, PFNWP clientProcedure, PCSZ title,
              ULONG resourceId);
    // Destroys the client, then the frame.
    ~MainFrame();
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    HWND FrameWindow() const { return frame_; }
    HWND ClientWindow() const { return client_; }

  private:
    HAB hab_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
};
