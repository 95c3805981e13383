#include "os2_arguments.h"

#include <filesystem>
#include <system_error>

namespace compat {
namespace {

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::optional<std::string> HostPathOfArgument(const std::string& argument,
                                              dos::LastComponent last) {
    bool hostForm = argument.starts_with('/');
    dos::ResolvedPath resolved;
    if (dos::ResolveOs2Path(argument, last, resolved) != NO_ERROR) {
        return hostForm ? std::optional(argument) : std::nullopt;
    }
    if (hostForm && !Exists(resolved.hostPath) && Exists(argument)) {
        return argument;
    }
    return resolved.hostPath;
}

std::string HostPathOrAsGiven(const std::string& argument) {
    return HostPathOfArgument(argument).value_or(argument);
}

}  // namespace compat
