#include "fileops/workers.h"

#include <strings.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "fileops/copy_engine.h"
#include "panels/container_calls.h"
#include "panels/file_list_fills.h"
#include "panels/file_record.h"
#include "panels/status_texts.h"
#include "panels/window_parts.h"
#include "state/app_state.h"
#include "state/program_windows.h"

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

void SetEmphasis(HWND container, PRECORDCORE record, bool on, ULONG emphasis) {
    WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(record),
               MPFROM2SHORT(on ? TRUE : FALSE, static_cast<USHORT>(emphasis)));
}

// Background refills asked for and not yet ended. The idle bit of
// ReadyFlags is set only when the last of them ends, so that a refill queued
// behind another (Enter pressed while one runs) still counts as running.
class BackgroundFills {
  public:
    void Begin(ReadyFlags& flags) {
        std::lock_guard lock(mutex_);
        ++count_;
        flags.Clear(kReadyFileListIdle);
    }
    void End(ReadyFlags& flags) {
        std::lock_guard lock(mutex_);
        if (count_ > 0 && --count_ == 0)
            flags.Set(kReadyFileListIdle);
    }

  private:
    std::mutex mutex_;
    ULONG count_ = 0;
};

BackgroundFills backgroundFills;  // one program a process

void FillFiles(WorkerRequest& request) {
    AppState& state = *request.state;
    DirectoryCheck check;
    {
        WorkerQueue queue(request);
        std::optional<FileListPlace> place;
        if (request.fillDirectory)
            place = FileListPlace{*request.fillDirectory, request.fillDrive};
        check = RefillFileList(state, place, request.fillTicket);
    }
    backgroundFills.End(state.readyFlags);
    // The directory went between the check on entering and this refill: the
    // main thread, which owns the tree, moves the panes.
    if (check != DirectoryCheck::kListable)
        WinPostMsg(state.client, kMsgRefreshPanes, nullptr, nullptr);
}

void ScrollStep(WorkerRequest& request) {
    AppState& state = *request.state;
    {
        WorkerQueue queue(request);
        // The step reads the cursored record itself: no refill frees it meanwhile.
        FillTurn turn(state.fileListGate);
        HWND container = state.fileContainer;
        PRECORDCORE cursored = QueryRecordWithEmphasis(container, nullptr, CRA_CURSORED);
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

// The walk reads the records themselves, so it takes its turn at the fill
// gate: no refill removes and frees them meanwhile. A record that still
// leaves (the container answers that it holds no such record) ends the walk
// quietly, and the cursor stays where the refill put it.
void RelocateCursor(WorkerRequest& request) {
    HWND container = request.relocateContainer;
    {
        WorkerQueue queue(request);
        FillTurn turn(request.state->fileListGate, request.fillTicket);
        CNRINFO info{};
        WinSendMsg(container, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMLONG(sizeof info));
        PRECORDCORE record = SearchRecordByPrefix(container, request.relocateName);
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
            request.runObjectWindow(request);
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

namespace {

// The place in line at the fill gate is taken now, so that a refill asked
// for later on this thread comes after this operation.
void StartGatedWorker(AppState& state, std::unique_ptr<WorkerRequest> request) {
    request->fillTicket = state.fileListGate.Reserve();
    FillGate::Ticket ticket = request->fillTicket;
    if (!LaunchWorker(request)) {
        state.fileListGate.Abandon(ticket);
        if (request->op == WorkerOp::kFillFiles)
            backgroundFills.End(state.readyFlags);
    }
}

}  // namespace

void StartFillFiles(AppState& state, const std::optional<std::string>& directory) {
    // Counted here already, so that nothing on the main thread touches the
    // list between this request and the thread's start.
    backgroundFills.Begin(state.readyFlags);
    auto request = NewRequest(state, WorkerOp::kFillFiles);
    request->fillDirectory = directory;
    request->fillDrive = state.sourceDrive;
    StartGatedWorker(state, std::move(request));
}

void StartRelocateCursor(AppState& state, const std::string& name, HWND container) {
    auto request = NewRequest(state, WorkerOp::kRelocateCursor);
    request->relocateName = name;
    request->relocateContainer = container;
    StartGatedWorker(state, std::move(request));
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

void StartObjectWindowThread(AppState& state, void (*runObjectWindow)(WorkerRequest& request)) {
    DosCreateEventSem(nullptr, &state.settingsLoaded, 0, FALSE);
    auto request = NewRequest(state, WorkerOp::kStartObjectWindow);
    request->runObjectWindow = runObjectWindow;
    // Without the thread no load will end: the close must not wait for one.
    if (!LaunchWorker(request))
        DosPostEventSem(state.settingsLoaded);
}

bool RefreshIfDestinationIsSource(AppState& state) {
    if (state.sourcePath.size() != state.destinationPath.size() ||
        strcasecmp(state.sourcePath.c_str(), state.destinationPath.c_str()) != 0)
        return false;
    RefillFileList(state);
    ShowSourceDrive(state, state.sourceDrive);
    return true;
}
