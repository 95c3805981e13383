// The whole program started in-process on the offscreen display: drives C:
// and D: in temporary directories, started in C:\start, with its own user
// profile, configuration, runtime and desktop directories. Tests act through
// messages and the platform's test hooks and wait with WaitForIdle.
#pragma once

#include <os2.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "panels/file_record.h"
#include "scoped_env.h"
#include "state/app_state.h"
#include "temp_dir.h"

namespace testsupport {

// One running copy of the program on a thread of its own.
class RunningProgram {
  public:
    RunningProgram(std::vector<std::string> arguments);
    // Closes the main window if still open and ends the object window.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    AppState& State() { return *state_; }
    // Closes the main window as Alt+F4 does; returns the exit status.
    int Close();

  private:
    void WaitUntilRunning();
    void EndObjectWindow();

    // Kept to the end of the process: the program leaves the objects of its
    // windows to then, and they stay reachable through it.
    AppState* state_;
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    std::thread thread_;
    int exitStatus_ = -1;
    bool closed_ = false;
};

class AppTest : public ::testing::Test {
  protected:
    AppTest();
    ~AppTest() override;

    // Starts the program with these arguments after the program name.
    RunningProgram& Start(std::vector<std::string> arguments = {});
    AppState& State() { return program_->State(); }
    int Close() { return program_->Close(); }

    // D: becomes a removable drive without a medium (not ready).
    void TakeMediumOutOfD();
    // The drive map's options of C: and D: (":removable", ":label=DATA").
    void SetDriveOptions(const std::string& cOptions, const std::string& dOptions);
    // Maps each of `letters` ("EF") to a directory of its own beside C: and D:.
    void AddDrives(const std::string& letters);

    // Host paths of the drives and the start directory.
    std::filesystem::path DriveRoot(char letter) const;
    std::filesystem::path StartDirectory() const { return DriveRoot('C') / "start"; }
    std::filesystem::path DesktopDirectory() const { return temp_.path() / "home" / "Desktop"; }
    void MakeFile(const std::string& hostRelative, const std::string& content = "") const;
    void MakeDirectory(const std::string& hostRelative) const;

    // The settings profile in the start directory, read and written directly.
    void PutProfileString(const char* key, const std::string& value) const;
    void PutProfileNumber(const char* key, ULONG value) const;
    std::optional<std::string> ProfileString(const char* key) const;
    std::optional<ULONG> ProfileNumber(const char* key) const;

    // Waits until every thread of the program is idle.
    void Idle() const;
    // Also until its background operations (refills, cursor relocations) have
    // ended: a thread just started may not be seen by Idle yet.
    void Settle() const;
    MRESULT Send(HWND hwnd, ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr) const;
    void Command(USHORT id) const;

    // The records of a container in item order, and their names.
    std::vector<std::string> RecordNames(HWND container) const;
    // The first record of a container shown as `name`, or none.
    FileRecord* FindRecord(HWND container, const std::string& name) const;
    std::string Text(HWND window) const;
    // The middle of a record's text, in the container window's coordinates.
    POINTL RecordTextCentre(HWND container, RECORDCORE* record) const;

    std::unique_ptr<RunningProgram> program_;

  private:
    // C: and D: with their options, and a drive for each further letter.
    void MapDrives(const std::string& cOptions, const std::string& dOptions,
                   const std::string& moreLetters);

    TempDir temp_;
    ScopedEnv env_;
    std::filesystem::path previousDirectory_;
    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
};

}  // namespace testsupport
