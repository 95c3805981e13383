// Drive letters on temporary directories: BREVANTO_DRIVES names them and the
// DOS layer reads its map again, for as long as the object lives.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dos/drive_map.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace testsupport {

struct TempDrive {
    char letter;
    std::string flags;  // ":removable", ":label=DATA", or ""
};

class TempDrives {
  public:
    explicit TempDrives(const std::vector<TempDrive>& drives) {
        std::string value;
        for (const TempDrive& drive : drives) {
            std::filesystem::path root = dir_.MakeDir(std::string(1, drive.letter));
            if (!value.empty())
                value += ';';
            value += std::string(1, drive.letter) + "=" + root.string() + drive.flags;
        }
        env_.emplace();
        env_->Set("BREVANTO_DRIVES", value);
        dos::ReloadDriveMap();
    }
    ~TempDrives() {
        env_.reset();
        dos::ReloadDriveMap();
    }
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    std::filesystem::path Root(char letter) const { return dir_.path() / std::string(1, letter); }

  private:
    TempDir dir_;
    std::optional<ScopedEnv> env_;
};

}  // namespace testsupport
