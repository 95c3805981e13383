// The date and time fields of the attributes dialog: a 12-hour clock and a
// two-digit year, turned into the packed FDATE and FTIME of a file.
#pragma once

#include <os2.h>

struct ClockFields {
    USHORT hour;  // 1 to 12
    bool afternoon;
};

// 0 shows 12 AM, 1-11 AM, 12 shows 12 PM, 13-23 show hour - 12 PM.
ClockFields TwelveHourClock(USHORT hour24);
// PM with 12 gives 12, PM with h gives h + 12, AM with 12 gives 0.
USHORT TwentyFourHour(ClockFields clock);

// 1999 gives 99, 2026 gives 26.
USHORT TwoDigitYear(USHORT year);

// The two-digit year counts from 1980: below 80 it lies after 2000.
FDATE PackedDate(USHORT twoDigitYear, USHORT month, USHORT day);
// Seconds become 0.
FTIME PackedTime(USHORT hour24, USHORT minute);
