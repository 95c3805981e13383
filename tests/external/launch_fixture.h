// The whole program with outside programs it may start: recording scripts
// that stand for viewers, editors and archivers, a private bin folder first
// on PATH whose xdg-open and lp only record, and a record of every program
// end, which still reaches its window as WM_APPTERMINATENOTIFY.
#pragma once

#include <os2.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "scoped_env.h"

namespace launchtest {

class LaunchTest : public testsupport::AppTest {
  protected:
    LaunchTest();
    ~LaunchTest() override;

    // A script at a host path below a drive (or the bin folder) that appends
    // its working directory and its arguments, each in <>, to "<script>.log".
    // With `readsInput` it also copies its standard input to "<script>.input".
    std::filesystem::path WriteRecorder(const std::filesystem::path& hostPath,
                                        bool readsInput = false) const;
    std::filesystem::path BinDirectory() const { return DriveRoot('C').parent_path() / "bin"; }
    // What a recorder wrote: working directory, then "<arg><arg>" per start.
    static std::vector<std::string> LogLines(const std::filesystem::path& script);
    static std::string Arguments(const std::vector<std::string>& arguments);

    // Waits until `count` programs have ended since the test began and the
    // program has handled their ends.
    void WaitForProgramEnds(size_t count);
    size_t ProgramEnds();

    // Marks exactly these records of the file pane.
    void Mark(const std::vector<std::string>& names);
    bool Marked(const std::string& name);
    void EnterFile(const std::string& name);
    // A command posted, so that a dialog it opens can be driven meanwhile.
    void PostCommand(USHORT id);

  private:
    testsupport::ScopedEnv env_;
    std::mutex lock_;  // guards ends_
    size_t ends_ = 0;
};

}  // namespace launchtest
