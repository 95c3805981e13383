#include "mainwin/object_window.h"

#include "fileops/worker_request.h"
#include "mainwin/events_lifecycle.h"
#include "mainwin/object_window_drop.h"
#include "mainwin/profile_problem_report.h"
#include "panels/settings_effects_impl.h"
#include "state/app_state.h"
#include "state/settings_profile.h"
#include "state/start_directory.h"

namespace {

constexpr ULONG kObjectWindowId = 50;
constexpr ULONG kFirstHardDisk = 3;

AppState* objectWindowState = nullptr;  // set before the window exists, one program a process

// The refresh that a drop's operation asks for once it has ended runs on the
// main thread: the tree, unlike the file list, has no gate, and the main
// thread rebuilds it too.
MRESULT EXPENTRY ObjectWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case MSG_OBJECT_DROP:
            return ProcessPaneDrop(*objectWindowState, hwnd,
                                   static_cast<const PaneDrop*>(PVOIDFROMMP(mp2)));
        case MSG_OBJECT_REFRESH:
            WinPostMsg(objectWindowState->client, kMsgRefreshPanes, nullptr, nullptr);
            return MRFROMLONG(0);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void CreateObjectWindow(AppState& state, HAB hab) {
    objectWindowState = &state;
    WinRegisterClass(hab, kObjectWindowClass, ObjectWindowProc, 0, 0);
    HWND window = WinCreateWindow(HWND_OBJECT, kObjectWindowClass, "", 0, 0, 0, 0, 0, NULLHANDLE,
                                  HWND_TOP, kObjectWindowId, nullptr, nullptr);
    state.objectWindow.Store(window);
    // The whole handle, which names this process for another running copy.
    WinSetWindowPtr(state.frame, QWL_USER, reinterpret_cast<PVOID>(window));
}

}  // namespace

void RunObjectWindow(WorkerRequest& request) {
    AppState& state = *request.state;
    request.hab = WinInitialize(0);
    request.hmq = WinCreateMsgQueue(request.hab, 0);
    MakeStartDirectoryCurrent(state);
    state.programStart.Prepare(state.fileContainer);
    MainWindowSettingsEffects effects(state);
    LoadSettings(request.hab, state, effects);
    // The close waits for this, not for the labels: a slow drive must not
    // hold up the close.
    DosPostEventSem(state.settingsLoaded);
    TellProfileProblems(state.frame);
    DosSetDefaultDisk(state.sourceDrive);
    ReadVolumeLabels(state.volumeLabels, kFirstHardDisk, LabelRange::kThroughZ);
    CreateObjectWindow(state, request.hab);
    QMSG qmsg;
    while (WinGetMsg(request.hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(request.hab, &qmsg);
    WinDestroyWindow(state.objectWindow.Load());
    WinDestroyMsgQueue(request.hmq);
    WinTerminate(request.hab);
}
