// The drop target side of host drags: which window is under the pointer, and
// the DM_ conversation with it, carried out on the thread that runs the
// conversation while the display thread waits for the answer.
#include "drg/host_drop.h"

#include <unistd.h>

#include <atomic>
#include <memory>

#include "drg/local_drags.h"
#include "drg/marshal.h"
#include "pm/display_driver.h"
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

// The drag now over our windows, as the display thread knows it.
struct CurrentDrag {
    std::string payload;
    DragData data;
    bool accepted = false;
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

// The drag of this payload, decoded once per drag.
const CurrentDrag* DragOf(const std::optional<std::string>& payload) {
    if (!payload) {
        return nullptr;
    }
    if (!current || current->payload != *payload) {
        std::optional<DragData> data = DecodeDrag(*payload);
        if (!data) {
            return nullptr;
        }
        current = CurrentDrag{*payload, std::move(*data), false};
    }
    return &*current;
}

bool IsLocal(const DragData& data) {
    return data.pid == static_cast<std::uint32_t>(getpid());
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

}  // namespace

bool HostDragOver(const HostDragPosition& at, const std::optional<std::string>& payload) {
    const CurrentDrag* drag = DragOf(payload);
    if (drag == nullptr) {
        return false;
    }
    Target target = TargetAt(at);
    bool accepted = false;
    if (IsLocal(drag->data)) {
        accepted = LocalOver(drag->data, target, at.keyFlags);
    }
    current->accepted = accepted;
    return accepted;
}

void HostDragLeave() {
    if (!current) {
        return;
    }
    if (IsLocal(current->data)) {
        PostToLocalDrag(current->data.sessionId, [](LocalDrag& drag) {
            drag.session.Over(NULLHANDLE, POINTL{0, 0}, 0);
        });
    }
    current.reset();
}

bool HostDrop(const HostDragPosition& at, const std::optional<std::string>& payload) {
    const CurrentDrag* drag = DragOf(payload);
    if (drag == nullptr) {
        return false;
    }
    // The window under the pointer answered for this very place already.
    bool accepted = drag->accepted;
    (void)at;
    if (IsLocal(drag->data)) {
        PostToLocalDrag(drag->data.sessionId,
                        [](LocalDrag& local) { local.dropTarget = local.session.Drop(); });
    }
    current.reset();
    return accepted;
}

}  // namespace drg
