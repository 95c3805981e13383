// What kind of program a file is: a host program, or one for DOS or Windows.
#pragma once

#include <os2.h>

#include <filesystem>

namespace shl {

// FAPPTYP_NOTSPEC for a host program or script, FAPPTYP_WINDOWSPROT31 for a
// Windows executable, FAPPTYP_DOS for a DOS one; ERROR_BAD_EXE_FORMAT when the
// file is none of these.
APIRET ClassifyProgram(const std::filesystem::path& program, ULONG& type);

}  // namespace shl
