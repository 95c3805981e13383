#include "volume_label.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>

namespace dos {

namespace {

constexpr const char* kByLabel = "/dev/disk/by-label";

// udev writes unusual characters as \xNN.
std::string UnescapeUdevName(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size()) {
            out.push_back(
                static_cast<char>(std::strtol(name.substr(i + 2, 2).c_str(), nullptr, 16)));
            i += 3;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

}  // namespace

std::string FileSystemLabel(const std::string& hostDirectory) {
    struct stat dir;
    if (stat(hostDirectory.c_str(), &dir) != 0)
        return {};
    DIR* labels = opendir(kByLabel);
    if (!labels)
        return {};
    std::string found;
    while (dirent* entry = readdir(labels)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string link = std::string(kByLabel) + "/" + entry->d_name;
        struct stat device;
        if (stat(link.c_str(), &device) == 0 && S_ISBLK(device.st_mode) &&
            device.st_rdev == dir.st_dev) {
            found = UnescapeUdevName(entry->d_name);
            break;
        }
    }
    closedir(labels);
    return found;
}

}  // namespace dos
