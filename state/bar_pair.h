// The strip of the main client area a button bar takes, kept in the layout.
#pragma once

#include <os2.h>

// One of the two is always 0.
struct BarPair {
    LONG height = 0;  // taken from the top (horizontal bar)
    LONG width = 0;   // taken from the right (vertical bar)

    bool operator==(const BarPair&) const = default;
};
