// The drop target side of host drags: which window is under the pointer, and
// the DM_ conversation with it, carried out on the thread that runs the
// conversation while the display thread waits for the answer.
#include "drg/host_drop.h"

#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "drg/local_drags.h"
#include "drg/marshal.h"
#include "pm/display_driver.h"
#include "pm/thread_calls.h"
#include "pm/window_pos.h"

namespace drg {

namespace {

// A window that does not answer within this time counts as "no drop"; the
// drag goes on.
constexpr std::chrono::milliseconds kAnswerTimeout(2000);

struct Answer {
    std::atomic<bool> ready = false;
    std::atomic<bool> accepted = false;
};

// A drag of another process, rebuilt here. Its steps run on the thread of
// the window they concern, one at a time. The layer holds the block until the
// drag leaves or drops.
struct ForeignDrag {
    explicit ForeignDrag(PDRAGINFO rebuilt)
        : info(rebuilt), session(rebuilt->hwndSource, rebuilt) {}
    std::mutex lock;  // guards the session and finished
    PDRAGINFO info;
    DragSession session;
    bool finished = false;
};

// The drag now over our windows, as the display thread knows it.
struct CurrentDrag {
    DragData data;
    bool accepted = false;
    std::shared_ptr<ForeignDrag> foreign;
};
std::optional<CurrentDrag> current;

struct Target {
    HWND window = NULLHANDLE;
    POINTL desktop{0, 0};
};

Target TargetAt(const HostDragPosition& at) {
    pm::WmLock lock(pm::Wm().lock);
    pm::Window* top = pm::FindWindowLocked(at.topLevel);
    if (top == nullptr) {
        return {};
    }
    Target target;
    target.desktop = POINTL{top->x + at.point.x, top->y + at.point.y};
    target.window = pm::WindowFromPointLocked(at.topLevel, at.point, true);
    pm::Window* window = pm::FindWindowLocked(target.window);
    if (window == nullptr || (window->style & WS_DISABLED) != 0) {
        target.window = NULLHANDLE;
    }
    return target;
}

bool IsLocal(const DragData& data) {
    return data.pid == static_cast<std::uint32_t>(getpid());
}

// The drag that has just entered one of our windows, decoded once.
bool StartCurrent(const std::string& payload) {
    std::optional<DragData> data = DecodeDrag(payload);
    if (!data) {
        return false;
    }
    std::shared_ptr<ForeignDrag> foreign;
    if (!IsLocal(*data)) {
        PDRAGINFO rebuilt = RebuildDragInfo(*data);
        if (rebuilt == nullptr) {
            return false;
        }
        foreign = std::make_shared<ForeignDrag>(rebuilt);
    }
    current = CurrentDrag{std::move(*data), false, std::move(foreign)};
    return true;
}

bool WaitForAnswer(const std::shared_ptr<Answer>& answer) {
    pm::DisplayDriver* driver = pm::CurrentDisplayDriver();
    if (driver == nullptr) {
        return false;
    }
    driver->ServeCallsUntil([&] { return answer->ready.load(); }, kAnswerTimeout);
    return answer->ready && answer->accepted;
}

void Answered(Answer& answer, bool accepted) {
    answer.accepted = accepted;
    answer.ready = true;
    if (pm::DisplayDriver* driver = pm::CurrentDisplayDriver()) {
        driver->WakeDisplayThread();
    }
}

bool LocalOver(const DragData& data, const Target& target, USHORT keyFlags) {
    auto answer = std::make_shared<Answer>();
    bool posted = PostToLocalDrag(data.sessionId, [answer, target, keyFlags](LocalDrag& drag) {
        drag.session.Over(target.window, target.desktop, keyFlags);
        Answered(*answer, drag.session.Accepted());
    });
    return posted && WaitForAnswer(answer);
}

HWND CurrentTarget(ForeignDrag& foreign) {
    std::lock_guard guard(foreign.lock);
    return foreign.session.Target();
}

bool ForeignOver(const std::shared_ptr<ForeignDrag>& foreign, const Target& target,
                 USHORT keyFlags) {
    const HWND runOn = target.window != NULLHANDLE ? target.window : CurrentTarget(*foreign);
    if (runOn == NULLHANDLE) {
        return false;
    }
    auto answer = std::make_shared<Answer>();
    bool posted = pm::PostCallToWindowThread(runOn, [foreign, answer, target, keyFlags] {
        std::lock_guard guard(foreign->lock);
        if (!foreign->finished) {
            foreign->session.Over(target.window, target.desktop, keyFlags);
        }
        Answered(*answer, !foreign->finished && foreign->session.Accepted());
    });
    return posted && WaitForAnswer(answer);
}

// Drops or leaves on the thread of the window under the pointer, then lets
// the block go (a dropped block stays until its target has freed it).
void FinishForeign(const std::shared_ptr<ForeignDrag>& foreign, bool drop) {
    auto finish = [foreign, drop] {
        std::lock_guard guard(foreign->lock);
        if (foreign->finished) {
            return;
        }
        if (drop) {
            foreign->session.Drop();
        } else {
            foreign->session.Cancel();
        }
        foreign->finished = true;
        DrgFreeDraginfo(foreign->info);
    };
    const HWND runOn = CurrentTarget(*foreign);
    if (runOn == NULLHANDLE || !pm::PostCallToWindowThread(runOn, finish)) {
        finish();
    }
}

}  // namespace

bool HostDragEnter(const HostDragPosition& at, const std::optional<std::string>& payload) {
    HostDragLeave();
    if (!payload || !StartCurrent(*payload)) {
        return false;
    }
    return HostDragOver(at);
}

bool HostDragOver(const HostDragPosition& at) {
    if (!current) {
        return false;
    }
    Target target = TargetAt(at);
    bool accepted = false;
    if (current->foreign) {
        accepted = ForeignOver(current->foreign, target, at.keyFlags);
    } else {
        accepted = LocalOver(current->data, target, at.keyFlags);
    }
    current->accepted = accepted;
    return accepted;
}

void HostDragLeave() {
    if (!current) {
        return;
    }
    if (current->foreign) {
        FinishForeign(current->foreign, false);
    } else {
        PostToLocalDrag(current->data.sessionId, [](LocalDrag& drag) {
            drag.session.Over(NULLHANDLE, POINTL{0, 0}, 0);
        });
    }
    current.reset();
}

bool HostDrop() {
    if (!current) {
        return false;
    }
    // The window under the pointer answered for this very place already; the
    // drop itself may open a dialog, so the display thread does not wait.
    const bool accepted = current->accepted;
    if (current->foreign) {
        FinishForeign(current->foreign, accepted);
    } else {
        PostToLocalDrag(current->data.sessionId,
                        [](LocalDrag& local) { local.dropTarget = local.session.Drop(); });
    }
    current.reset();
    return accepted;
}

}  // namespace drg
