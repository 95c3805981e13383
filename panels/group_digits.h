// Numbers written with a comma every three digits, whatever the country.
#pragma once

#include <os2.h>

#include <string>

// 0 gives "0", 1234567 gives "1,234,567"; the whole unsigned 64-bit range.
std::string GroupDigits(ULONGLONG value);
