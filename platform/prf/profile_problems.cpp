#include "profile_problems.h"

#include <mutex>
#include <utility>

namespace os2prf {

namespace {

struct ProblemQueue {
    std::mutex mutex;  // guards texts
    std::vector<std::string> texts;
};

ProblemQueue& Queue() {
    static ProblemQueue queue;
    return queue;
}

}  // namespace

std::vector<std::string> TakeProfileProblems() {
    ProblemQueue& queue = Queue();
    std::lock_guard guard(queue.mutex);
    return std::exchange(queue.texts, {});
}

void QueueProfileProblem(std::string text) {
    ProblemQueue& queue = Queue();
    std::lock_guard guard(queue.mutex);
    queue.texts.push_back(std::move(text));
}

}  // namespace os2prf
