#include "app/workers.h"

#include <strings.h>

#include <atomic>
#include <cstdlib>

#include "app/app_state.h"
#include "app/file_list_fills.h"
#include "app/object_window.h"
#include "fileops/copy_engine.h"
#include "mainwin/status_texts.h"
#include "mainwin/window_parts.h"
#include "panels/container_calls.h"
#include "panels/file_record.h"

namespace {

constexpr LONG kDetailsBottomMargin = 32;

class WorkerQueue {
  public:
    explicit WorkerQueue(WorkerRequest& request) : request_(request) {
        request_.hab = WinInitialize(0);
        request_.hmq = WinCreateMsgQueue(request_.hab, 0);
    }
    ~WorkerQueue() {
        WinDestroyMsgQueue(request_.hmq);
        WinTerminate(request_.hab);
    }
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

  private:
    WorkerRequest& request_;
};

PRECORDCORE QueryEmphasis(HWND container, PRECORDCORE after, ULONG emphasis) {
    return static_cast<PRECORDCORE>(
        PVOIDFROMMR(WinSendMsg(container, CM_QUERYRECORDEMPHASIS,
                               MPFROMP(after ? after : reinterpret_cast<PRECORDCORE>(CMA_FIRST)),
                               MPFROMSHORT(static_cast<USHORT>(emphasis)))));
}

void SetEmphasis(HWND container, PRECORDCORE record, bool on, ULONG emphasis) {
    WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(record),
               MPFROM2SHORT(on ? TRUE : FALSE, static_cast<USHORT>(emphasis)));
}

void FillFiles(WorkerRequest& request) {
    AppState& state = *request.state;
    state.readyFlags.Clear(kReadyFileListIdle);
    {
        WorkerQueue queue(request);
        RefillFileList(state, FileListPlace{request.fillDirectory, request.fillDrive},
                       request.fillTicket);
    }
    state.readyFlags.Set(kReadyFileListIdle);
}

void ScrollStep(WorkerRequest& request) {
    AppState& state = *request.state;
    {
        WorkerQueue queue(request);
        HWND container = state.fileContainer;
        PRECORDCORE cursored = QueryEmphasis(container, nullptr, CRA_CURSORED);
        if (cursored != nullptr) {
            bool selected = (cursored->flRecordAttr & CRA_SELECTED) != 0;
            bool down = request.op == WorkerOp::kScrollDown;
            PRECORDCORE next = QueryRecord(container, cursored, down ? CMA_NEXT : CMA_PREV);
            if (next != nullptr) {
                SendVirtualKey(container, down ? VK_DOWN : VK_UP);
                SetEmphasis(container, next, selected, CRA_SELECTED);
            }
        }
    }
    state.scrollActive.Store(0);
}

PRECORDCORE FindByPrefix(HWND container, const std::string& name) {
    for (PRECORDCORE record = QueryRecord(container, nullptr, CMA_FIRST); record;
         record = QueryRecord(container, record, CMA_NEXT)) {
        if (strncasecmp(AsFileRecord(record)->displayName, name.c_str(), name.size()) == 0)
            return record;
    }
    return nullptr;
}

// The container scrolls the cursored record into view.
void ScrollIntoView(HWND container, PRECORDCORE record, ULONG viewAttributes) {
    RECTL viewport{};
    RECTL recordRect{};
    QUERYRECORDRECT query{};
    query.cb = sizeof query;
    query.pRecord = record;
    query.fsExtent = CMA_ICON | CMA_TEXT;
    if (!WinSendMsg(container, CM_QUERYVIEWPORTRECT, MPFROMP(&viewport),
                    MPFROM2SHORT(CMA_WINDOW, FALSE)) ||
        !WinSendMsg(container, CM_QUERYRECORDRECT, MPFROMP(&recordRect), MPFROMP(&query)))
        return;
    if (viewAttributes & (CV_TEXT | CV_FLOW)) {
        PostVirtualKey(container, VK_DOWN);
        PostVirtualKey(container, VK_UP);
        WinPostMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(record),
                   MPFROM2SHORT(TRUE, CRA_CURSORED));
    }
    if ((viewAttributes & CV_DETAIL) && recordRect.yBottom < kDetailsBottomMargin) {
        LONG height = viewport.yTop - viewport.yBottom;
        for (LONG amount : {1, std::abs(recordRect.yBottom), -1, height / 2})
            WinPostMsg(container, CM_SCROLLWINDOW, MPFROMSHORT(CMA_VERTICAL), MPFROMLONG(amount));
    }
}

void RelocateCursor(WorkerRequest& request) {
    HWND container = request.relocateContainer;
    {
        WorkerQueue queue(request);
        CNRINFO info{};
        WinSendMsg(container, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMLONG(sizeof info));
        PRECORDCORE record = FindByPrefix(container, request.relocateName);
        if (record != nullptr) {
            SetEmphasis(container, record, true, CRA_CURSORED);
            ScrollIntoView(container, record, info.flWindowAttr);
        }
    }
    WinSetWindowPos(container, NULLHANDLE, 0, 0, 0, 0, SWP_SHOW);
}

// Waits for BusyLock without limit, so runs follow one another in the order
// their threads reached the lock, and holds it for the whole run so that the
// main window refuses the commands that would interfere.
void CopyMove(WorkerRequest& request) {
    AppState& state = *request.state;
    WorkerQueue queue(request);
    DosRequestMutexSem(state.busyLock, SEM_INDEFINITE_WAIT);
    CopyEngine(state, request.copyMove);
    DosReleaseMutexSem(state.busyLock);
}

void RunOperation(WorkerRequest& request) {
    switch (request.op) {
        case WorkerOp::kFillFiles:
            FillFiles(request);
            break;
        case WorkerOp::kStartObjectWindow:
            RunObjectWindow(request);
            break;
        case WorkerOp::kScrollDown:
        case WorkerOp::kScrollUp:
            ScrollStep(request);
            break;
        case WorkerOp::kRelocateCursor:
            RelocateCursor(request);
            break;
        case WorkerOp::kCopyMove:
            CopyMove(request);
            break;
    }
}

std::atomic<ULONG> shortWorkersRunning{0};

bool IsShortLived(WorkerOp op) {
    return op != WorkerOp::kStartObjectWindow;
}

void WorkerEntry(PVOID argument) {
    std::unique_ptr<WorkerRequest> request(static_cast<WorkerRequest*>(argument));
    RunOperation(*request);
    if (IsShortLived(request->op))
        --shortWorkersRunning;
}

// Counted from the request on, so a run that has not yet reached its thread
// already counts.
bool LaunchWorker(std::unique_ptr<WorkerRequest>& request) {
    if (IsShortLived(request->op))
        ++shortWorkersRunning;
    TID tid = 0;
    if (DosCreateThread(&tid, WorkerEntry, request.get(), 0, kWorkerStackSize) == NO_ERROR) {
        request.release();
        return true;
    }
    if (IsShortLived(request->op))
        --shortWorkersRunning;
    return false;
}
std::unique_ptr<WorkerRequest> NewRequest(AppState& state, WorkerOp op) {
    auto request = std::make_unique<WorkerRequest>();
    request->op = op;
    request->state = &state;
    return request;
}

}  // namespace

void StartWorker(std::unique_ptr<WorkerRequest> request) {
    LaunchWorker(request);
}

ULONG ShortWorkersRunning() {
    return shortWorkersRunning.load();
}

void StartFillFiles(AppState& state, const std::string& directory) {
    // Cleared here already, so that nothing on the main thread touches the
    // list between this request and the thread's start.
    state.readyFlags.Clear(kReadyFileListIdle);
    auto request = NewRequest(state, WorkerOp::kFillFiles);
    request->fillDirectory = directory;
    request->fillDrive = state.sourceDrive;
    // The place in line is taken now, so that a refill asked for later on
    // this thread comes after this one.
    request->fillTicket = state.fileListGate.Reserve();
    FillGate::Ticket ticket = request->fillTicket;
    if (!LaunchWorker(request)) {
        state.fileListGate.Abandon(ticket);
        state.readyFlags.Set(kReadyFileListIdle);
    }
}

void StartRelocateCursor(AppState& state, const std::string& name, HWND container) {
    auto request = NewRequest(state, WorkerOp::kRelocateCursor);
    request->relocateName = name;
    request->relocateContainer = container;
    StartWorker(std::move(request));
}

void StartScrollStep(AppState& state, WorkerOp direction) {
    StartWorker(NewRequest(state, direction));
}

void StartCopyMove(AppState& state, const std::string& editPattern, const std::string& destination,
                   USHORT copyOption, USHORT destinationLength, CopyKind kind,
                   HWND sourceContainer) {
    CopyMoveRequest request;
    request.editPattern = editPattern;
    request.destination = destination;
    request.copyOption = copyOption;
    request.destinationLength = destinationLength;
    request.kind = kind;
    request.sourceContainer = sourceContainer;
    StartCopyMove(state, request);
}

void StartCopyMove(AppState& state, const CopyMoveRequest& request) {
    auto worker = NewRequest(state, WorkerOp::kCopyMove);
    worker->copyMove = request;
    StartWorker(std::move(worker));
    WinSetFocus(HWND_DESKTOP, state.lastFocus);
}

void StartObjectWindowThread(AppState& state) {
    DosCreateEventSem(nullptr, &state.settingsLoaded, 0, FALSE);
    StartWorker(NewRequest(state, WorkerOp::kStartObjectWindow));
}

bool RefreshIfDestinationIsSource(AppState& state) {
    if (state.sourcePath.size() != state.destinationPath.size() ||
        strcasecmp(state.sourcePath.c_str(), state.destinationPath.c_str()) != 0)
        return false;
    RefillFileList(state);
    ShowSourceDrive(state, state.sourceDrive);
    return true;
}
