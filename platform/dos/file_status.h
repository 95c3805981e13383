// FIL_STANDARD information of a path or an open file.
#pragma once

#include <os2.h>

#include <string>

namespace dos {

// Checks a FIL_STANDARD request: the level, a buffer, and room for FILESTATUS3.
APIRET CheckStandardRequest(ULONG level, PCVOID buffer, ULONG size);

APIRET QueryPathStatus(const std::string& hostPath, FILESTATUS3& status);
APIRET QueryHandleStatus(int fd, FILESTATUS3& status);

// Sets the access and last-write stamps whose date is not zero; creation
// stamps cannot be set on the host and are left alone.
APIRET SetPathTimes(const std::string& hostPath, const FILESTATUS3& status);
APIRET SetHandleTimes(int fd, const FILESTATUS3& status);

}  // namespace dos
