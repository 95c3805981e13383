/*
 * A test fixture that keeps started programs away from the host desktop, counts child programs as
 * they end, and drives the file pane and menus through window messages. The constructor puts
 * recorder scripts first on PATH and hooks the child reaper. The reaper's sink forwards each
 * termination to the program and raises a counter under lock_, and WaitForProgramEnds waits on
 * that counter before letting the file list settle. Recorders log their working directory and
 * arguments to <script>.log; LogLines reads them back, and Arguments formats lines to compare.
 */
#include "launch_fixture.h"

#include <condition_variable>
#include <fstream>
#include <thread>

#include "panels/container_queries.h"
#include "pm/test_hooks.h"
#include "shl/app_terminate_notify.h"
#include "shl/child_reaper.h"

namespace launchtest {

namespace fs = std::filesystem;

namespace {

// Sent as the source of CN_ENTER in EnterFile's WM_CONTROL.
constexpr USHORT kFileContainerId = 302;

// One condition variable for all fixtures, made on first use; waiters check ends_ while holding
// lock_.
std::condition_variable& EndsChanged() {
    static std::condition_variable changed;
    return changed;
}

void WriteScript(const fs::path& file, const std::string& body) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "#!/bin/sh\n" << body << "\n";
    // Owner execute lets the program start the script.
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace

LaunchTest::LaunchTest() {
    // Nothing a test starts may reach the real desktop or printer.
    WriteRecorder(BinDirectory() / "xdg-open");
    WriteRecorder(BinDirectory() / "lp");
    const char* path = std::getenv("PATH");
    // Recorders for xdg-open and lp come first on PATH; without a PATH, /usr/bin:/bin follows.
    env_.Set("PATH", BinDirectory().string() + ":" + (path ? path : "/usr/bin:/bin"));
    // Unset so no editor or shell from the host environment is picked up.
    env_.Set("VISUAL", std::nullopt);
    env_.Set("EDITOR", std::nullopt);
    env_.Set("OS2_SHELL", std::nullopt);
    // For each child that ends, the termination is posted to the program first, then the count
    // rises and waiters wake.
    shl::ChildReaper::Instance().SetSink([this](const shl::AppTermination& termination) {
        shl::PostAppTerminateNotify(termination);
        std::lock_guard guard(lock_);
        ++ends_;
        EndsChanged().notify_all();
    });
}

LaunchTest::~LaunchTest() {
    // The sink captures this, so it is removed before the fixture goes away.
    shl::ChildReaper::Instance().SetSink(nullptr);
}

fs::path LaunchTest::WriteRecorder(const fs::path& hostPath, bool readsInput) const {
    // Each run appends two lines: the working directory, then every argument in angle brackets.
    // For example, -rS and D:\X give <-rS><D:\X>.
    std::string body =
        "{ pwd; for a in \"$@\"; do printf '<%s>' \"$a\"; done; echo; } >> \"$0.log\"";
    if (readsInput)
        body += "\ncat > \"$0.input\"";
    WriteScript(hostPath, body);
    return hostPath;
}

std::vector<std::string> LaunchTest::LogLines(const fs::path& script) {
    std::vector<std::string> lines;
    // A script that never ran has no log, giving an empty vector.
    std::ifstream log(script.string() + ".log");
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

std::string LaunchTest::Arguments(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments)
        text += "<" + argument + ">";
    return text;
}

void LaunchTest::WaitForProgramEnds(size_t count) {
    {
        std::unique_lock guard(lock_);
        // Counts are cumulative; it waits up to one minute, and the ASSERT returns only from this
        // function.
        bool ended =
            EndsChanged().wait_for(guard, std::chrono::minutes(1), [&] { return ends_ >= count; });
        ASSERT_TRUE(ended) << ends_ << " of " << count << " programs ended";
    }
    // Idle handles the posted end. The loop then waits for the file list to report idle, and the
    // last Idle handles what that work posted.
    Idle();
    while (!State().readyFlags.AllSet(kReadyFileListIdle))
        std::this_thread::yield();
    Idle();
}

size_t LaunchTest::ProgramEnds() {
    std::lock_guard guard(lock_);
    return ends_;
}

void LaunchTest::Mark(const std::vector<std::string>& names) {
    HWND container = State().fileContainer;
    // Clears every selection first: each pass deselects the first selected record, and the next
    // query finds the following one until none is left.
    for (FileRecord* record = FirstSelectedRecord(container); record != nullptr;
         record = FirstSelectedRecord(container))
        Send(container, CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
             MPFROM2SHORT(FALSE, CRA_SELECTED));
    for (const std::string& name : names) {
        FileRecord* record = FindRecord(container, name);
        // An unknown name fails the test and stops marking.
        ASSERT_NE(record, nullptr) << name;
        Send(container, CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
             MPFROM2SHORT(TRUE, CRA_SELECTED));
    }
}

bool LaunchTest::Marked(const std::string& name) {
    FileRecord* record = FindRecord(State().fileContainer, name);
    // A name missing from the pane counts as not marked.
    return record != nullptr && (record->core.flRecordAttr & CRA_SELECTED) != 0;
}

void LaunchTest::EnterFile(const std::string& name) {
    FileRecord* record = FindRecord(State().fileContainer, name);
    ASSERT_NE(record, nullptr) << name;
    NOTIFYRECORDENTER enter{State().fileContainer, TRUE, &record->core};
    // Enter on a record is sent to the client as the container's WM_CONTROL notification.
    Send(State().client, WM_CONTROL, MPFROM2SHORT(kFileContainerId, CN_ENTER), MPFROMP(&enter));
}

void LaunchTest::PostCommand(USHORT id) {
    // Marked as coming from a menu, not from the mouse.
    WinPostMsg(State().client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

}  // namespace launchtest
