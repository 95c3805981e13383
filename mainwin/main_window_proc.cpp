#include "mainwin/main_window_proc.h"

#include <cstdint>

#include "external/archive_commands.h"
#include "fileops/error_text.h"
#include "mainwin/commands.h"
#include "mainwin/draw_item.h"
#include "mainwin/events_container.h"
#include "mainwin/events_input.h"
#include "mainwin/events_lifecycle.h"
#include "mainwin/selection_commands.h"
#include "panels/layout.h"
#include "panels/window_parts.h"
#include "state/app_state.h"

namespace {

AppState* mainState = nullptr;  // one main window a process

}  // namespace

void SetMainWindowState(AppState& state) {
    mainState = &state;
}

MRESULT EXPENTRY MainWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    AppState& state = *mainState;
    switch (msg) {
        case WM_CREATE:
            OnCreate(state, hwnd);
            return MRFROMLONG(0);
        case WM_SIZE:
            if (state.readyFlags.AnySet(kReadyAllWindows))
                Relayout(state);
            break;
        case WM_COMMAND:
            OnCommand(state, SHORT1FROMMP(mp1));
            break;
        case WM_HELP:
            DosBeep(2000, 50);
            break;
        case WM_TIMER:
            OnTimer(state, SHORT1FROMMP(mp1));
            return MRFROMLONG(0);
        case WM_CLOSE:
            OnClose(state);
            break;
        case WM_PRESPARAMCHANGED:
            return MRFROMLONG(0);
        case WM_CONTROL:
            return OnContainerNotification(state, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), mp2);
        case WM_DRAWITEM:
            return MRFROMLONG(OnDrawItem(static_cast<const OWNERITEM*>(PVOIDFROMMP(mp2))));
        case WM_CONTROLPOINTER:
            OnControlPointer(state, SHORT1FROMMP(mp1));
            break;
        case WM_FOCUSCHANGE:
            if (SHORT1FROMMP(mp2))
                OnFocusGained(state, HWNDFROMMP(mp1));
            break;
        case WM_CHAR:
            OnChar(state, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
            break;
        case HM_QUERY_KEYS_HELP:
            return MRFROMLONG(kKeysHelpPanel);
        case WM_APPTERMINATENOTIFY:
            FinishUnpack(state, static_cast<HAPP>(reinterpret_cast<std::uintptr_t>(mp1)));
            break;
        case kMsgRefreshPanes:
            if (ULONG error = LONGFROMMP(mp1))
                ShowError(state.frame, error);
            RefreshPanes(state);
            return MRFROMLONG(0);
        case kMsgCopyStatus:
            ShowCopyStatus(state, static_cast<const std::string*>(PVOIDFROMMP(mp1)));
            return MRFROMLONG(0);
        case kMsgShowSourcePath:
            ShowSourcePathInTree(state);
            return MRFROMLONG(0);
        case kMsgRecountSelection:
            RecountSelection(state);
            return MRFROMLONG(0);
        default:
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
