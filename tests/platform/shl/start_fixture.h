// A test world for starting programs: drives C: and D: in a temporary
// directory, a private home, desktop and bin folder (first on PATH, for fake
// tools), and a record of every program end the reaper reports.
#pragma once

#include "shl/child_reaper.h"
#include "temp_dir.h"

#include <os2.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace shltest {

class StartFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& driveC() const { return driveC_; }
    const std::filesystem::path& driveD() const { return driveD_; }
    const std::filesystem::path& binDir() const { return binDir_; }
    const std::filesystem::path& desktopDir() const { return desktopDir_; }
    std::filesystem::path root() const { return temp_.path(); }

    // An executable shell script in the bin folder (or at an absolute path).
    std::filesystem::path WriteScript(const std::filesystem::path& where, const std::string& body);

    // A program start record as the launcher fills it.
    PROGDETAILS Details(const char* executable, ULONG category = PROG_DEFAULT,
                        const char* parameters = nullptr);

    // Waits until the program has ended (the reaper reported it) and gives
    // its exit status; fails the test after a minute.
    ULONG WaitForEnd(HAPP happ);
    std::vector<shl::AppTermination> Terminations();

  private:
    testsupport::TempDir temp_;
    std::filesystem::path driveC_, driveD_, binDir_, desktopDir_;
    std::string savedPath_;
    std::mutex lock_;  // guards ended_
    std::condition_variable endedChanged_;
    std::vector<shl::AppTermination> ended_;
    char emptyEnvironment_[2] = {0, 0};
};

// Points handle 0 or 1 at a file opened with DosOpen for the life of the
// object, as the program does around a start; the old handle comes back.
class RedirectedHandle {
  public:
    enum class Direction { kInputFrom, kOutputTo };
    RedirectedHandle(HFILE handle, const std::string& os2File, Direction direction);
    ~RedirectedHandle();
    RedirectedHandle(const RedirectedHandle&) = delete;
    RedirectedHandle& operator=(const RedirectedHandle&) = delete;

  private:
    HFILE handle_;
    HFILE saved_ = kDupNewHandle;
};

// Runs a host program without a shell and gives its standard output.
std::string OutputOf(const std::vector<std::string>& argv);

// The bytes of a file; "" when it does not exist.
std::string Contents(const std::filesystem::path& file);

// Arguments a recording script wrote, one per zero-terminated entry.
std::vector<std::string> RecordedArguments(const std::filesystem::path& file);

// A script body that writes its arguments, zero-separated, to the file.
std::string RecordArgumentsScript(const std::filesystem::path& file);

}  // namespace shltest
