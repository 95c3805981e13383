#include "profile_handles.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace os2prf {

namespace {

struct HandleTable {
    std::mutex mutex;  // guards every member
    std::map<HINI, std::shared_ptr<ProfileFile>> open;
    // One object per file for the life of the process: every handle sees
    // the others' writes before they reach the disk, and a problem with the
    // file is told once, not at every opening.
    std::map<std::filesystem::path, std::shared_ptr<ProfileFile>> files;
    // One object per user profile path: tests point USER_INI elsewhere at will.
    std::map<std::filesystem::path, std::shared_ptr<ProfileFile>> userProfiles;
    HINI nextHandle = 1;
};

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path UserProfilePath() {
    if (const char* userIni = NonEmptyEnv("USER_INI"))
        return userIni;
    std::filesystem::path config;
    if (const char* xdg = NonEmptyEnv("XDG_CONFIG_HOME"))
        config = xdg;
    else if (const char* home = NonEmptyEnv("HOME"))
        config = std::filesystem::path(home) / ".config";
    return config / "brevanto" / "os2.ini";
}

HINI RegisterProfile(const std::filesystem::path& hostPath) {
    HandleTable& table = Handles();
    std::lock_guard guard(table.mutex);
    HINI hini = table.nextHandle++;
    auto& file = table.files[hostPath.lexically_normal()];
    if (!file)
        file = std::make_shared<ProfileFile>(hostPath, Durability::OnClose);
    table.open[hini] = file;
    return hini;
}

bool UnregisterProfile(HINI hini) {
    std::shared_ptr<ProfileFile> file;
    {
        HandleTable& table = Handles();
        std::lock_guard guard(table.mutex);
        auto it = table.open.find(hini);
        if (it == table.open.end())
            return false;
        file = std::move(it->second);
        table.open.erase(it);
    }
    return file->Flush();
}

std::shared_ptr<ProfileFile> ProfileFor(HINI hini) {
    HandleTable& table = Handles();
    std::lock_guard guard(table.mutex);
    if (hini == HINI_USERPROFILE || hini == HINI_PROFILE) {
        std::filesystem::path path = UserProfilePath();
        auto& file = table.userProfiles[path];
        if (!file)
            file = std::make_shared<ProfileFile>(path, Durability::EachWrite);
        return file;
    }
    auto it = table.open.find(hini);
    return it == table.open.end() ? nullptr : it->second;
}

}  // namespace os2prf
