// Drives C: and D: in a temporary directory, the program started in C:\start,
// a recording of the settings' window effects and of every profile write.
#pragma once

#include "dos/drive_map.h"
#include "prf/prf_test_hooks.h"
#include "scoped_env.h"
#include "state/app_state.h"
#include "state/settings_effects.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Appends one line per call to a log shared with the profile write observer,
// so a test sees window effects and profile writes in one order.
class RecordingSettingsEffects : public SettingsEffects {
  public:
    // Stores only a reference, so the vector must outlive this object. SettingsFixture declares
    // log_ before effects_ so that it is built first.
    explicit RecordingSettingsEffects(std::vector<std::string>& log) : log_(log) {}

    void SetMenuItemText(USHORT itemId, const std::string& text) override {
        log_.push_back("text " + std::to_string(itemId) + " " + text);
    }
    void SetMenuItemState(USHORT itemId, MenuItemState state) override {
        log_.push_back("state " + std::to_string(itemId) +
                       (state == MenuItemState::Enabled ? " enabled" : " disabled"));
    }
    void UncheckMenuItem(USHORT itemId) override {
        log_.push_back("uncheck " + std::to_string(itemId));
    }
    void StartTimer(ULONG timerId, ULONG periodMilliseconds) override {
        log_.push_back("timer " + std::to_string(timerId) + " " +
                       std::to_string(periodMilliseconds));
    }
    void SetViewerPageEntry(ULONG index) override {
        log_.push_back("viewer entry " + std::to_string(index));
    }
    // Save tests count these "store" lines to check window states independently of profile writes.
    void StoreWindowState(const char* key) override { log_.push_back(std::string("store ") + key); }

  private:
    std::vector<std::string>& log_;
};

class SettingsFixture : public ::testing::Test {
  protected:
    // A DOS path, resolved through the drive map that SetUp builds, so C: is the temporary c
    // directory.
    static constexpr char kProfile[] = "C:\\start\\Brevanto.ini";

    // BREVANTO_DRIVES maps C and D to the temporary directories. ReloadDriveMap runs after that
    // variable and the current directory are set, and TearDown reloads it again after restoring
    // the directory.
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        temp_.MakeDir("c/start");
        temp_.MakeDir("d");
        env_.Set("BREVANTO_DRIVES",
                 "C=" + (temp_.path() / "c").string() + ";D=" + (temp_.path() / "d").string());
        env_.Set("USER_INI", (temp_.path() / "user.ini").string());
        std::filesystem::current_path(temp_.path() / "c" / "start");
        dos::ReloadDriveMap();
        // Drive numbers count from 1 for A, so 3 is C and 4 is D, matching DosSetDefaultDisk(4) in
        // the tests.
        state_.startDrive = 3;
        state_.startDirectory = "start";
        state_.startHostDirectory = (temp_.path() / "c" / "start").string();
        state_.sourceDrive = 3;
        state_.sourcePath = "C:\\";
        // Writes go into the same log_ as the window effects, so one vector records the
        // interleaved order of writes and stores.
        os2prf::SetProfileWriteObserver([this](const os2prf::ProfileWriteRecord& write) {
            log_.push_back("write " + write.key);
        });
    }
    void TearDown() override {
        // The observer captures this, so it is replaced with an empty function before the fixture
        // is destroyed.
        os2prf::SetProfileWriteObserver({});
        std::filesystem::current_path(previousDirectory_);
        dos::ReloadDriveMap();
    }

    std::filesystem::path ProfileHostPath() const {
        return temp_.path() / "c" / "start" / "Brevanto.ini";
    }

    // Direct access to the profile, bypassing the settings code.
    void PutString(const char* key, const char* value) {
        // Each helper opens and closes its own handle, so no handle stays open while the settings
        // code runs.
        HINI hini = PrfOpenProfile(0, kProfile);
        PrfWriteProfileString(hini, "Brevanto.exe", key, value);
        PrfCloseProfile(hini);
    }
    void PutData(const char* key, const std::string& bytes) {
        HINI hini = PrfOpenProfile(0, kProfile);
        PrfWriteProfileData(hini, "Brevanto.exe", key, bytes.data(),
                            static_cast<ULONG>(bytes.size()));
        PrfCloseProfile(hini);
    }
    void PutNumber(const char* key, ULONG value) {
        std::string bytes;
        // Low byte first, four bytes: 30 becomes 1E 00 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
        PutData(key, bytes);
    }
    std::optional<std::string> GetData(const char* key) {
        HINI hini = PrfOpenProfile(0, kProfile);
        ULONG size = 0;
        std::optional<std::string> bytes;
        // A missing key makes the size query fail and the result stay nullopt, which lets tests
        // tell a missing key from an empty value.
        if (PrfQueryProfileSize(hini, "Brevanto.exe", key, &size)) {
            bytes = std::string(size, '\0');
            PrfQueryProfileData(hini, "Brevanto.exe", key, bytes->data(), &size);
        }
        PrfCloseProfile(hini);
        return bytes;
    }
    std::optional<std::string> GetString(const char* key) {
        auto bytes = GetData(key);
        // Drops the terminating NUL that PrfWriteProfileString stores, so an empty stored string
        // compares equal to "".
        if (bytes && !bytes->empty() && bytes->back() == '\0')
            bytes->pop_back();
        return bytes;
    }

    // The log lines that begin with `prefix`.
    std::vector<std::string> LogLines(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& line : log_)
            if (line.starts_with(prefix))
                lines.push_back(line);
        return lines;
    }

    testsupport::TempDir temp_;
    testsupport::ScopedEnv env_;
    AppState state_;
    std::vector<std::string> log_;
    RecordingSettingsEffects effects_{log_};

  private:
    std::filesystem::path previousDirectory_;
};
