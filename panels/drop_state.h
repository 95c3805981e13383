// The program's one DropRequest, and the gate that keeps drops from
// overlapping: a drag starts, and a drop is taken, only while no other drop
// is being carried out, since all of them share that block.
#pragma once

#include <os2.h>

#include <string>

#include "panels/drop_request.h"

// Written by the thread that holds the drop gate (or by StartDrag on the
// main thread while no drop holds it), read by the operations it starts.
DropRequest& ProgramDropRequest();

// Back to the state of a new drag: no target, no flags, no single record.
void ResetDropRequest(DropRequest& request);

// The full path of the record dragged alone, kept beside the request: a
// refill may give another record the freed record's address.
std::string& SingleRecordPath();

// True when the caller now carries out a drop; false while another one is
// being carried out.
bool TakeDropGate();
void ReleaseDropGate();
bool DropGateTaken();

// Releases the gate when it goes out of scope, whichever way a drop ends.
class DropGateHold {
  public:
    DropGateHold() = default;
    ~DropGateHold() { ReleaseDropGate(); }
    DropGateHold(const DropGateHold&) = delete;
    DropGateHold& operator=(const DropGateHold&) = delete;
};

struct AppState;
// The program whose windows the drop targets serve; set once at start-up.
void SetDropProgramState(AppState& state);
AppState& DropProgramState();
