// Terminal emulators all accept -T (title) and -e (program and arguments as
// separate words), so no shell is involved in this path either.
#include "terminal.h"

#include "program_resolver.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace shl {
namespace {

bool IsFileOrPipe(int fd) {
    struct stat info;
    return fstat(fd, &info) == 0 && (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode));
}

}  // namespace

std::optional<std::string> FindTerminalEmulator() {
    if (const char* off = std::getenv("BREVANTO_NO_TERMINAL"); off && std::strcmp(off, "1") == 0) {
        return std::nullopt;
    }
    for (const char* name : {"x-terminal-emulator", "xterm"}) {
        if (auto found = FindHostProgram(name)) {
            return found->string();
        }
    }
    return std::nullopt;
}

bool StandardHandlesRedirected() {
    return IsFileOrPipe(0) || IsFileOrPipe(1);
}

std::vector<std::string> InTerminal(const std::string& terminal, const std::string& title,
                                    AtEnd atEnd, std::vector<std::string> argv) {
    std::vector<std::string> wrapped = {terminal, "-T", title.empty() ? argv.front() : title, "-e"};
    if (atEnd == AtEnd::kKeepOpen) {
        wrapped.push_back((CompatDirectory() / "cmd.exe").string());
        wrapped.push_back("/K");
    }
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

}  // namespace shl
