/*
 * Holds the program's one DropRequest, the path of a record dragged alone, the atomic drop gate
 * and the pointer to the program's AppState.
 */
#include "panels/drop_state.h"

#include <atomic>

namespace {

DropRequest programDropRequest;
std::atomic<bool> dropGate{false};

}  // namespace

DropRequest& ProgramDropRequest() {
    return programDropRequest;
}

void ResetDropRequest(DropRequest& request) {
    request = DropRequest{};
    SingleRecordPath().clear();
}

std::string& SingleRecordPath() {
    static std::string path;
    return path;
}

bool TakeDropGate() {
    bool expected = false;
    // Only a change from false to true succeeds; of two racing callers, the second sees true and
    // fails.
    return dropGate.compare_exchange_strong(expected, true);
}

void ReleaseDropGate() {
    dropGate.store(false);
}

bool DropGateTaken() {
    return dropGate.load();
}

namespace {

AppState* dropProgramState = nullptr;  // one program a process, set before its windows act

}  // namespace

void SetDropProgramState(AppState& state) {
    dropProgramState = &state;
}

AppState& DropProgramState() {
    // Dereferences without a check, so SetDropProgramState must run first.
    return *dropProgramState;
}
