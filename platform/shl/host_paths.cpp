// The drive map as seen by program start.
#include "host_paths.h"

#include "dos/drive_map.h"
#include "dos/path_resolve.h"

#include <cstring>
#include <string_view>

extern char** environ;

namespace shl {
namespace {

constexpr std::string_view kDrivesVariable = "BREVANTO_DRIVES";

std::string_view NameOf(std::string_view entry) {
    return entry.substr(0, entry.find('='));
}

void SetEntry(std::vector<std::string>& environment, std::string entry) {
    std::string_view name = NameOf(entry);
    for (std::string& existing : environment) {
        if (NameOf(existing) == name) {
            existing = std::move(entry);
            return;
        }
    }
    environment.push_back(std::move(entry));
}

}  // namespace

std::optional<std::string> HostPathOf(const std::string& os2Path) {
    dos::ResolvedPath resolved;
    if (dos::ResolveOs2Path(os2Path, dos::LastComponent::kLookUp, resolved) != NO_ERROR) {
        return std::nullopt;
    }
    return resolved.hostPath;
}

HostPathResolver DriveMapResolver() {
    return HostPathOf;
}

std::vector<std::string> ChildEnvironment(const char* environmentBlock) {
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        environment.emplace_back(*entry);
    }
    SetEntry(environment, std::string(kDrivesVariable) + "=" + dos::DriveMapEnvironmentValue());
    for (const char* entry = environmentBlock; entry && *entry; entry += std::strlen(entry) + 1) {
        if (std::strchr(entry, '=')) {
            SetEntry(environment, entry);
        }
    }
    return environment;
}

}  // namespace shl
