// Clock and date conversions of the attributes dialog.
#include "panels/attribute_dates.h"

namespace {

constexpr USHORT kNoon = 12;
constexpr USHORT kCenturyTurnInTwoDigits = 80;

}  // namespace

ClockFields TwelveHourClock(USHORT hour24) {
    if (hour24 == 0)
        return {kNoon, false};
    if (hour24 < kNoon)
        return {hour24, false};
    if (hour24 == kNoon)
        return {kNoon, true};
    return {static_cast<USHORT>(hour24 - kNoon), true};
}

USHORT TwentyFourHour(ClockFields clock) {
    if (clock.afternoon)
        return clock.hour == kNoon ? kNoon : static_cast<USHORT>(clock.hour + kNoon);
    return clock.hour == kNoon ? 0 : clock.hour;
}

USHORT TwoDigitYear(USHORT year) {
    return static_cast<USHORT>(year < 2000 ? year - 1900 : year - 2000);
}

FDATE PackedDate(USHORT twoDigitYear, USHORT month, USHORT day) {
    USHORT since1980 = twoDigitYear < kCenturyTurnInTwoDigits
                           ? static_cast<USHORT>(twoDigitYear + 20)
                           : static_cast<USHORT>(twoDigitYear - kCenturyTurnInTwoDigits);
    FDATE date{};
    date.year = since1980;
    date.month = month;
    date.day = day;
    return date;
}

FTIME PackedTime(USHORT hour24, USHORT minute) {
    FTIME time{};
    time.hours = hour24;
    time.minutes = minute;
    time.twosecs = 0;
    return time;
}
