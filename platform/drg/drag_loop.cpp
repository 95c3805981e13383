// DrgDrag: runs a drag from a source window until it is dropped or
// cancelled. The host drag carries it (so it can reach another running copy
// and other programs); the source thread meanwhile dispatches its messages
// and talks to the targets, which the display thread reports as the pointer
// moves over our windows. A scripted drag of the test hooks runs the same
// conversation without a mouse.
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>

#include "drg/drag_blocks.h"
#include "drg/drag_strings.h"
#include "drg/local_drags.h"
#include "drg/marshal.h"
#include "drg/uri_list.h"
#include "pm/display_driver.h"
#include "pm/drag_script.h"
#include "pm/look.h"
#include "pm/thread_calls.h"

namespace drg {

namespace {

constexpr int kDragImageSize = 32;

struct Registered {
    LocalDrag* drag;
    HWND source;
};
// Guards the registry; each drag is used only on its own source thread.
std::mutex registryLock;
std::map<std::uint64_t, Registered> registry;
std::atomic<std::uint64_t> nextDragId{1};

LocalDrag* FindOnSourceThread(std::uint64_t id) {
    std::lock_guard guard(registryLock);
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second.drag;
}

class RegisteredDrag {
  public:
    RegisteredDrag(LocalDrag& drag, HWND source) : id_(nextDragId++) {
        std::lock_guard guard(registryLock);
        registry[id_] = Registered{&drag, source};
    }
    ~RegisteredDrag() {
        std::lock_guard guard(registryLock);
        registry.erase(id_);
    }
    std::uint64_t Id() const { return id_; }

  private:
    std::uint64_t id_;
};

std::vector<std::string> ItemNames(PDRAGINFO info) {
    std::vector<std::string> names;
    for (ULONG i = 0; i < DrgQueryDragitemCount(info); ++i) {
        PDRAGITEM item = DrgQueryDragitemPtr(info, i);
        names.push_back(StringOf(item->hstrContainerName) + StringOf(item->hstrSourceName));
    }
    return names;
}

HWND RunScriptedDrag(HWND source, PDRAGINFO info, const pm::testhooks::DragScript& script) {
    DragSession session(source, info);
    pm::testhooks::DragOutcome outcome;
    outcome.source = source;
    outcome.items = ItemNames(info);
    for (const pm::testhooks::DragStep& step : script.steps) {
        POINTL desktop = step.point;
        WinMapWindowPoints(step.window, HWND_DESKTOP, &desktop, 1);
        outcome.answers.push_back(session.Over(step.window, desktop, step.keyFlags));
    }
    HWND target = NULLHANDLE;
    if (script.end == pm::testhooks::DragEnd::kDrop) {
        target = session.Drop();
    } else {
        session.Cancel();
    }
    outcome.target = target;
    pm::testhooks::ReportDragOutcome(std::move(outcome));
    return target;
}

// The image the host shows at the pointer: the first drag image's pointer,
// placed as its offsets say (PM's offsets are from the pointer to the image's
// lower left corner).
void SetDragImage(pm::HostDragStart& start, PDRAGIMAGE images, ULONG count) {
    if (images == nullptr || count == 0) {
        return;
    }
    start.image = pm::look::PointerImageOfSize(images[0].hImage, kDragImageSize);
    start.hotSpot = QPoint(-images[0].cxOffset, kDragImageSize + images[0].cyOffset);
}

HWND RunHostDrag(pm::DisplayDriver& driver, HWND source, PDRAGINFO info, PDRAGIMAGE images,
                 ULONG imageCount) {
    LocalDrag drag(source, info);
    RegisteredDrag registered(drag, source);
    const std::uint64_t id = registered.Id();

    pm::HostDragStart start;
    start.data.emplace_back(kDragMimeType,
                            EncodeDrag(DragDataOf(info, static_cast<std::uint32_t>(getpid()), id)));
    // Other desktop programs take the files as URIs.
    if (std::string uris = UriListOf(info); !uris.empty()) {
        start.data.emplace_back("text/uri-list", std::move(uris));
    }
    SetDragImage(start, images, imageCount);
    start.finished = [id](bool) {
        PostToLocalDrag(id, [](LocalDrag& ended) { ended.ended = true; });
    };
    driver.StartHostDrag(std::move(start));

    HAB hab = WinQueryAnchorBlock(source);
    QMSG qmsg;
    while (!drag.ended && WinIsWindow(hab, source)) {
        if (!WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            WinPostMsg(NULLHANDLE, WM_QUIT, qmsg.mp1, qmsg.mp2);
            break;
        }
        WinDispatchMsg(hab, &qmsg);
    }
    if (drag.dropTarget == NULLHANDLE) {
        drag.session.Cancel();
    }
    return drag.dropTarget;
}

}  // namespace

bool PostToLocalDrag(std::uint64_t id, std::function<void(LocalDrag&)> call) {
    HWND source = NULLHANDLE;
    {
        std::lock_guard guard(registryLock);
        auto it = registry.find(id);
        if (it == registry.end()) {
            return false;
        }
        source = it->second.source;
    }
    return pm::PostCallToWindowThread(source, [id, call = std::move(call)] {
        if (LocalDrag* drag = FindOnSourceThread(id)) {
            call(*drag);
        }
    });
}

}  // namespace drg

HWND DrgDrag(HWND hwndSource, PDRAGINFO pdinfo, PDRAGIMAGE pdimg, ULONG cdimg, LONG, PVOID) {
    if (!drg::IsDragInfo(pdinfo) || !WinIsWindow(WinQueryAnchorBlock(hwndSource), hwndSource)) {
        return NULLHANDLE;
    }
    pdinfo->hwndSource = hwndSource;
    if (std::optional<pm::testhooks::DragScript> script = pm::testhooks::TakeDragScript()) {
        return drg::RunScriptedDrag(hwndSource, pdinfo, *script);
    }
    pm::DisplayDriver* driver = pm::CurrentDisplayDriver();
    if (driver == nullptr) {
        return NULLHANDLE;
    }
    return drg::RunHostDrag(*driver, hwndSource, pdinfo, pdimg, cdimg);
}
