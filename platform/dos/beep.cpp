// DosBeep and its recorder.
#include "beep_hook.h"

#include <atomic>
#include <mutex>

namespace dos {

namespace {

constexpr ULONG kLowestFrequency = 0x25;
constexpr ULONG kHighestFrequency = 0x7FFF;

std::atomic<BeepHandler> beepHandler{nullptr};
std::mutex recordMutex;  // guards recorded
std::vector<BeepRecord> recorded;

}  // namespace

void SetBeepHandler(BeepHandler handler) {
    beepHandler = handler;
}

std::vector<BeepRecord> RecordedBeeps() {
    std::lock_guard lock(recordMutex);
    return recorded;
}

void ClearRecordedBeeps() {
    std::lock_guard lock(recordMutex);
    recorded.clear();
}

}  // namespace dos

APIRET DosBeep(ULONG frequency, ULONG duration) {
    if (frequency < dos::kLowestFrequency || frequency > dos::kHighestFrequency)
        return ERROR_INVALID_FREQUENCY;
    {
        std::lock_guard lock(dos::recordMutex);
        dos::recorded.push_back({frequency, duration});
    }
    if (auto handler = dos::beepHandler.load())
        handler(frequency, duration);
    return NO_ERROR;
}
