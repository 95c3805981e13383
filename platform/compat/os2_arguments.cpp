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
    // A name being created need not exist yet, but its directory must.
    auto present = [last](const std::string& path) {
        std::filesystem::path checked(path);
        return Exists(last == dos::LastComponent::kLiteral ? checked.parent_path().string()
                                                           : checked.string());
    };
    if (hostForm && !present(resolved.hostPath) && present(argument)) {
        return argument;
    }
    return resolved.hostPath;
}

std::string HostPathOrAsGiven(const std::string& argument) {
    return HostPathOfArgument(argument).value_or(argument);
}

}  // namespace compat
