// The country information of DosQueryCtryInfo, taken from the user's locale.
#pragma once

#include <os2.h>

#include <string_view>

namespace dos {

// The OS/2 date order of a strftime date format ("%d.%m.%Y" is 1,
// day-month-year); month-day-year (0) when the order cannot be told.
ULONG DateOrderOfFormat(std::string_view format);

}  // namespace dos
