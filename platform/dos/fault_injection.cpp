#include "fault_injection.h"

#include <atomic>

namespace dos {

namespace {

// Atomic so that a copy on a worker thread sees a fault set by the test thread.
std::atomic<int> faults[static_cast<int>(FaultPoint::kCount)];

}  // namespace

void InjectFault(FaultPoint point, int err) {
    faults[static_cast<int>(point)] = err;
}

void ClearFaults() {
    for (auto& f : faults)
        f = 0;
}

int TakeFault(FaultPoint point) {
    auto& slot = faults[static_cast<int>(point)];
    if (slot.load(std::memory_order_relaxed) == 0)
        return 0;
    return slot.exchange(0);
}

}  // namespace dos
