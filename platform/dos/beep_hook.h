// DosBeep goes to whoever makes sound (the display driver registers itself)
// and is recorded, so tests can see which beeps the program gave.
#pragma once

#include <os2.h>

#include <vector>

namespace dos {

using BeepHandler = void (*)(ULONG frequency, ULONG duration);

// nullptr removes the handler; beeps are then only recorded.
void SetBeepHandler(BeepHandler handler);

struct BeepRecord {
    ULONG frequency;
    ULONG duration;
    bool operator==(const BeepRecord&) const = default;
};

std::vector<BeepRecord> RecordedBeeps();
void ClearRecordedBeeps();

}  // namespace dos
