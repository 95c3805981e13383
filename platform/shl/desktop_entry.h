// Freedesktop desktop entries: the launcher files a desktop shows as icons.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shl {

struct DesktopEntry {
    std::string name;
    std::vector<std::string> command;  // argv: host program and arguments
    std::string workingDirectory;      // host path, may be empty
    bool terminal = false;
    std::string objectId;  // kept so that the object can be found again
};

// A string value: backslash, line ends and tabs escaped, so that no value can
// start a new line (and with it a new key or group).
std::string EscapeDesktopString(const std::string& value);

// The Exec value: every argument in double quotes with ", `, $ and \ escaped,
// "%" doubled so that no field code can appear, then escaped as a string.
std::string DesktopExecValue(const std::vector<std::string>& command);

std::string DesktopEntryText(const DesktopEntry& entry);

// The user's desktop directory: $XDG_DESKTOP_DIR, else the one named in
// user-dirs.dirs, else $HOME/Desktop.
std::optional<std::string> DesktopDirectory();

}  // namespace shl
