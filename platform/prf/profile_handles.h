// Profile handles of this process: the files opened with PrfOpenProfile and
// the user profile behind HINI_USERPROFILE.
#pragma once

#include "profile_file.h"

#include <os2.h>

#include <filesystem>
#include <memory>

namespace os2prf {

HINI RegisterProfile(const std::filesystem::path& hostPath);
// Writes what the handle's file has not yet written; false for a handle that
// is not open or when the writes could not reach the disk.
bool UnregisterProfile(HINI hini);

// The open profile of a handle, or null for a handle that is not open.
std::shared_ptr<ProfileFile> ProfileFor(HINI hini);

// $USER_INI, else $XDG_CONFIG_HOME/brevanto/os2.ini (~/.config without it).
std::filesystem::path UserProfilePath();

}  // namespace os2prf
