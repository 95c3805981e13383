#include "runtime_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace dos {

namespace {

bool PrivateDirectory(const std::string& dir) {
    mkdir(dir.c_str(), 0700);
    struct stat st;
    return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

}  // namespace

std::optional<std::string> PrivateRuntimeDirectory(std::string_view sub) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string base = runtime && *runtime ? std::string(runtime) + "/brevanto"
                                                 : "/tmp/brevanto-" + std::to_string(getuid());
    const std::string dir = base + "/" + std::string(sub);
    if (!PrivateDirectory(base) || !PrivateDirectory(dir))
        return std::nullopt;
    return dir;
}

}  // namespace dos
