// Matching a key press against an accelerator table.
#pragma once

#include <os2.h>

#include <optional>
#include <vector>

namespace pm {

// What one WM_CHAR carries, unpacked.
struct KeyStroke {
    USHORT flags = 0;  // KC_*
    UCHAR scanCode = 0;
    USHORT character = 0;
    USHORT virtualKey = 0;

    static KeyStroke FromCharMessage(MPARAM mp1, MPARAM mp2);
};

struct AccelMatch {
    ULONG msg = 0;  // WM_COMMAND, WM_SYSCOMMAND or WM_HELP
    USHORT cmd = 0;

    bool operator==(const AccelMatch&) const = default;
};

// A character entry matches the character typed with exactly its Ctrl and Alt
// (Shift only when the entry asks for it, since it already shapes the
// character); with Ctrl or Alt a letter matches in either case. Virtual-key
// and scan-code entries need exactly their Shift, Ctrl and Alt. Key releases
// match only AF_LONEKEY entries.
std::optional<AccelMatch> MatchAccelerator(const std::vector<ACCEL>& table, const KeyStroke& key);

}  // namespace pm
