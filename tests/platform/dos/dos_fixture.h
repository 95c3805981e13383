// Drives C: and D: in a temporary directory, the process started in C:\,
// private config and runtime directories: no test sees the real machine.
#pragma once

#include <os2.h>

#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dostest {

class DosTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Host paths of the drives' roots.
    std::filesystem::path C() const { return temp_.path() / "c"; }
    std::filesystem::path D() const { return temp_.path() / "d"; }
    const testsupport::TempDir& temp() const { return temp_; }

    // Replaces the drive map (and reloads it) with extra "X=/path" items.
    void MapDrives(const std::string& value);

    // Reads the directory with DosFindFirst/DosFindNext into names.
    std::vector<std::string> List(const std::string& spec, ULONG attributes);

  private:
    testsupport::TempDir temp_;
    std::filesystem::path previousDirectory_;
};

// Sets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();

  private:
    std::string name_;
    std::string old_;
    bool had_;
};

// A small tmpfs mounted for one test; mounted() is false where the host refuses.
class TmpfsMount {
  public:
    TmpfsMount(const std::filesystem::path& where, const std::string& options);
    ~TmpfsMount();
    bool mounted() const { return mounted_; }

  private:
    std::filesystem::path where_;
    bool mounted_ = false;
};

std::vector<std::string> NamesInBuffer(const void* buffer, ULONG count);

// "2001-12-24 18:30:20", for comparing stamps in one line.
std::string Stamp(FDATE date, FTIME time);
// The last-write stamp of a path, or the error code.
std::string LastWriteOf(const std::string& os2Path);

}  // namespace dostest
