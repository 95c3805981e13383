// Desktop entry quoting. An Exec value is first quoted as a command line of
// the desktop entry format, then the result is escaped as any string value.
#include "desktop_entry.h"

#include <cstdlib>

namespace shl {
namespace {

std::string QuoteExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
        if (c == '%') {
            quoted += '%';
        }
    }
    return quoted + "\"";
}

}  // namespace

std::string EscapeDesktopString(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                escaped += c;
        }
    }
    if (!escaped.empty() && escaped.front() == ' ') {
        escaped.replace(0, 1, "\\s");
    }
    return escaped;
}

std::string DesktopExecValue(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& argument : command) {
        line += (line.empty() ? "" : " ") + QuoteExecArgument(argument);
    }
    return EscapeDesktopString(line);
}

std::string DesktopEntryText(const DesktopEntry& entry) {
    std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    text += "Name=" + EscapeDesktopString(entry.name) + "\n";
    text += "Exec=" + DesktopExecValue(entry.command) + "\n";
    if (!entry.workingDirectory.empty()) {
        text += "Path=" + EscapeDesktopString(entry.workingDirectory) + "\n";
    }
    text += std::string("Terminal=") + (entry.terminal ? "true" : "false") + "\n";
    if (!entry.objectId.empty()) {
        text += "X-Brevanto-ObjectId=" + EscapeDesktopString(entry.objectId) + "\n";
    }
    return text;
}

std::optional<std::string> DesktopDirectory() {
    if (const char* desktop = std::getenv("XDG_DESKTOP_DIR"); desktop && *desktop) {
        return std::string(desktop);
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/Desktop";
    }
    return std::nullopt;
}

}  // namespace shl
