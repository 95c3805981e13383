// A private drive C: in a temporary directory that is also the current
// directory, and a private user profile, for tests of the Prf calls.
#pragma once

#include "dos/drive_map.h"
#include "scoped_env.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

class PrfTestEnvironment : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        env_.Set("BREVANTO_DRIVES", "C=" + temp_.path().string());
        env_.Set("USER_INI", (temp_.path() / "user" / "os2.ini").string());
        env_.Set("XDG_RUNTIME_DIR", runtime_.path().string());
        std::filesystem::current_path(temp_.path());
        dos::ReloadDriveMap();
    }
    void TearDown() override {
        std::filesystem::current_path(previousDirectory_);
        dos::ReloadDriveMap();
    }

    std::filesystem::path HostPath(const std::string& relative) const {
        return temp_.path() / relative;
    }

    testsupport::TempDir temp_;
    testsupport::TempDir runtime_;  // lock files live here, not beside the profiles
    testsupport::ScopedEnv env_;

  private:
    std::filesystem::path previousDirectory_;
};
