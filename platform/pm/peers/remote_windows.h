// Windows of another running copy: their handles carry that copy's process
// id, and WinPostMsg, WinSendMsg and WinQueryWindowULong reach them through
// its socket. Only messages whose parameters can travel do: values of
// WM_COMMAND and DM_ENDCONVERSATION, application messages without parameters
// (a pointer means nothing in another process), and messages a service
// registers a carrier for (DM_RENDER with its transfer block).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <os2.h>

namespace pm {

// Whether the handle names a window of another process.
bool IsForeignWindow(HWND hwnd);

// How a message's parameters travel.
struct MessageCarrier {
    // Sender: the parameters as bytes; false when they cannot travel.
    std::function<bool(MPARAM mp1, MPARAM mp2, std::string& bytes)> encode;
    // Receiver: rebuilds the parameters, calls `deliver` with them (the send
    // to the window) and returns its answer.
    std::function<MRESULT(std::string_view bytes,
                          const std::function<MRESULT(MPARAM, MPARAM)>& deliver)>
        receive;
};
void RegisterMessageCarrier(ULONG msg, MessageCarrier carrier);

// Makes this copy's windows reachable from other copies (once, at start-up);
// StopRemoteWindows at the end removes its socket.
bool StartRemoteWindows();
void StopRemoteWindows();

// The calls on a foreign window; a copy that is gone or a message that cannot
// travel gives FALSE / 0.
BOOL PostToForeignWindow(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT SendToForeignWindow(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
ULONG QueryForeignWindowULong(HWND hwnd, LONG index);

}  // namespace pm
