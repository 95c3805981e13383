// Finding the host program behind an OS/2 program name.
#pragma once

#include "command_line.h"

#include <filesystem>
#include <optional>
#include <string>

namespace shl {

// The one program behind every stand-in's name.
inline constexpr char kCompatProgramName[] = "brevanto_compat";

// Where the stand-ins for OS/2-only programs live: $BREVANTO_COMPAT_DIR, else
// the folder CompatDirectoryOf finds for the running executable, else the
// build tree's compat folder (for the tests' executables).
std::filesystem::path CompatDirectory();

// The stand-ins' folder of an executable: "compat" beside it (a build),
// "../lib/brevanto" (an installed tree), or its own folder when it is one of
// the stand-ins; none otherwise.
std::optional<std::filesystem::path> CompatDirectoryOf(const std::filesystem::path& executable);

// True when the program is one of the stand-ins (they read OS/2 paths
// themselves, so their arguments are passed on untranslated).
bool IsCompatProgram(const std::filesystem::path& program);

// A name with a drive or a path resolves through the drive map (a host path
// that exists is taken as it is); a bare name is looked up ignoring case, with
// or without ".exe", first in the compat directory, then on $PATH. Gives only
// executable regular files.
std::optional<std::filesystem::path> ResolveProgram(const std::string& name,
                                                    const HostPathResolver& resolve);

// A host program on $PATH, ignoring case; never a stand-in.
std::optional<std::filesystem::path> FindHostProgram(const std::string& name);

// A command file (.cmd, .bat): through the drive map, relative to the current
// directory, else on $PATH ignoring case; it need not be executable.
std::optional<std::filesystem::path> ResolveCommandFile(const std::string& name,
                                                        const HostPathResolver& resolve);

}  // namespace shl
