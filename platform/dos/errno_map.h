// Host errno values as the OS/2 codes the program knows how to report.
#pragma once

#include <os2.h>

namespace dos {

// A missing name is ERROR_FILE_NOT_FOUND for the last component of a path and
// ERROR_PATH_NOT_FOUND for a missing directory on the way.
enum class MissingMeans { kFileNotFound, kPathNotFound };

// Never returns NO_ERROR: an unknown errno is ERROR_GEN_FAILURE.
APIRET ApiretFromErrno(int err, MissingMeans missing = MissingMeans::kFileNotFound);

}  // namespace dos
