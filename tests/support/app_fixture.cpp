/*
 * Runs the whole program inside the test process and gives tests a world to run it in. AppTest
 * builds a temporary tree with C and D drive folders, points the program's environment variables
 * and drive map there, sets up the test thread's PM anchor and queue, and answers stray message
 * boxes; drive options and profile values set before Start are what the program reads.
 * RunningProgram calls RunBrevanto on its own thread, waits until it is ready and on Close posts
 * the system close and joins it, so checks of saved profile values come after Close. Each action
 * helper waits for message processing to go idle before returning.
 */
#include "app_fixture.h"

#include <sys/stat.h>

#include <thread>

#include "app/startup.h"
#include "dos/drive_map.h"
#include "fileops/workers.h"
#include "panels/file_record.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/test_hooks.h"

namespace testsupport {

namespace {

constexpr PCSZ kProfile = "C:\\start\\Brevanto.ini";
constexpr PCSZ kApplication = "Brevanto.exe";

// Every started program's state, kept to the end of the process as the
// program keeps its own.
std::vector<std::unique_ptr<AppState>>& ProgramStates() {
    // Allocated with new and never deleted, so the vector and every AppState survive static
    // destruction at process exit.
    static auto* states = new std::vector<std::unique_ptr<AppState>>;
    return *states;
}

}  // namespace

RunningProgram::RunningProgram(std::vector<std::string> arguments)
    : state_(ProgramStates().emplace_back(std::make_unique<AppState>()).get()),
      arguments_(std::move(arguments)) {
    // argv[0] is the program name; argv_ points into the strings of arguments_ and ends with
    // nullptr as argv[argc], so arguments_ must not change after this.
    arguments_.insert(arguments_.begin(), "brevanto");
    for (std::string& argument : arguments_)
        argv_.push_back(argument.data());
    argv_.push_back(nullptr);
    thread_ = std::thread([this] {
        // exitStatus_ is written on the program thread and read by Close only after join.
        exitStatus_ = RunBrevanto(*state_, static_cast<int>(arguments_.size()), argv_.data());
    });
    WaitUntilRunning();
}

RunningProgram::~RunningProgram() {
    // A test that never closed the program has it closed here.
    if (!closed_)
        Close();
}

// The object window is the last thing the start-up's thread makes; the main
// thread is then at most a few steps from its loop, which WaitForIdle awaits.
// The first fill of the file list runs on a thread of its own.
void RunningProgram::WaitUntilRunning() {
    // Spins, yielding, until both the object window handle is set and the file-list idle flag is
    // up.
    while (state_->objectWindow.Load() == NULLHANDLE ||
           !state_->readyFlags.AllSet(kReadyFileListIdle))
        std::this_thread::yield();
    pm::testhooks::WaitForIdle();
}

int RunningProgram::Close() {
    // Pending work is drained first so the close arrives after anything the test posted.
    pm::testhooks::WaitForIdle();
    WinPostMsg(state_->frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE),
               MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    // Blocks until RunBrevanto returns on the program thread.
    thread_.join();
    closed_ = true;
    // The object window and semaphores go only after the program thread is gone.
    EndObjectWindow();
    return exitStatus_;
}

// The program leaves this to the end of the process; a test ends it so that
// the next program of the same process starts afresh.
void RunningProgram::EndObjectWindow() {
    // WM_QUIT ends the object window's message loop; the state's semaphores are closed after the
    // idle wait.
    WinPostMsg(state_->objectWindow.Load(), WM_QUIT, nullptr, nullptr);
    pm::testhooks::WaitForIdle();
    DosCloseMutexSem(state_->instanceSemaphore);
    DosCloseMutexSem(state_->busyLock);
    DosCloseMutexSem(state_->scrollLock);
    DosCloseEventSem(state_->settingsLoaded);
}

AppTest::AppTest() {
    previousDirectory_ = std::filesystem::current_path();
    temp_.MakeDir("c/start");
    temp_.MakeDir("d");
    temp_.MakeDir("home/Desktop");
    temp_.MakeDir("config");
    std::filesystem::path runtime = temp_.MakeDir("runtime");
    // Owner-only permissions, as the XDG base directory specification requires of the runtime
    // directory.
    chmod(runtime.c_str(), 0700);
    // Drive letters map to lower-case folders of the temporary tree, C to c and D to d.
    env_.Set("BREVANTO_DRIVES", "C=" + DriveRoot('C').string() + ";D=" + DriveRoot('D').string());
    env_.Set("USER_INI", (temp_.path() / "os2.ini").string());
    env_.Set("HOME", (temp_.path() / "home").string());
    env_.Set("XDG_CONFIG_HOME", (temp_.path() / "config").string());
    env_.Set("XDG_RUNTIME_DIR", runtime.string());
    env_.Set("XDG_DESKTOP_DIR", (temp_.path() / "home" / "Desktop").string());
    env_.Set("BREVANTO_NO_TERMINAL", "1");
    std::filesystem::current_path(StartDirectory());
    dos::ReloadDriveMap();
    // The test thread gets its own anchor block and queue so it can send messages to the program's
    // windows.
    hab_ = WinInitialize(0);
    hmq_ = WinCreateMsgQueue(hab_, 0);
    // No help library lies in the start directory: its box, and any other
    // a test does not answer itself, is dismissed with OK and recorded.
    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
}

AppTest::~AppTest() {
    // The program is closed before the hooks and the test's queue are torn down.
    program_.reset();
    pm::AnswerUnexpectedMessageBoxes(std::nullopt);
    pm::ResetMessageBoxHooks();
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
    std::filesystem::current_path(previousDirectory_);
    dos::ReloadDriveMap();
}

void AppTest::TakeMediumOutOfD() {
    SetDriveOptions("", ":removable");
}

void AppTest::SetDriveOptions(const std::string& cOptions, const std::string& dOptions) {
    MapDrives(cOptions, dOptions, "");
}

void AppTest::AddDrives(const std::string& letters) {
    MapDrives("", "", letters);
}

void AppTest::MapDrives(const std::string& cOptions, const std::string& dOptions,
                        const std::string& moreLetters) {
    std::string map =
        "C=" + DriveRoot('C').string() + cOptions + ";D=" + DriveRoot('D').string() + dOptions;
    for (char letter : moreLetters) {
        // letter - 'A' + 'a' lower-cases an upper-case letter: 'E' makes folder e and the map
        // entry E=<temp>/e.
        temp_.MakeDir(std::string(1, static_cast<char>(letter - 'A' + 'a')));
        map += ";" + std::string(1, letter) + "=" + DriveRoot(letter).string();
    }
    env_.Set("BREVANTO_DRIVES", map);
    dos::ReloadDriveMap();
}

RunningProgram& AppTest::Start(std::vector<std::string> arguments) {
    program_ = std::make_unique<RunningProgram>(std::move(arguments));
    return *program_;
}

std::filesystem::path AppTest::DriveRoot(char letter) const {
    return temp_.path() / std::string(1, static_cast<char>(letter - 'A' + 'a'));
}

void AppTest::MakeFile(const std::string& hostRelative, const std::string& content) const {
    temp_.WriteFile(hostRelative, content);
}

void AppTest::MakeDirectory(const std::string& hostRelative) const {
    temp_.MakeDir(hostRelative);
}

void AppTest::PutProfileString(const char* key, const std::string& value) const {
    // Each write opens and closes the profile, so a program started afterwards finds the value.
    HINI hini = PrfOpenProfile(hab_, kProfile);
    PrfWriteProfileString(hini, kApplication, key, value.c_str());
    PrfCloseProfile(hini);
}

void AppTest::PutProfileNumber(const char* key, ULONG value) const {
    HINI hini = PrfOpenProfile(hab_, kProfile);
    PrfWriteProfileData(hini, kApplication, key, &value, sizeof value);
    PrfCloseProfile(hini);
}

std::optional<std::string> AppTest::ProfileString(const char* key) const {
    HINI hini = PrfOpenProfile(hab_, kProfile);
    char value[CCHMAXPATH] = {};
    // No default is given; a zero count gives nullopt, and the value is bounded by CCHMAXPATH.
    ULONG count = PrfQueryProfileString(hini, kApplication, key, nullptr, value, sizeof value);
    PrfCloseProfile(hini);
    if (count == 0)
        return std::nullopt;
    return std::string(value);
}

std::optional<ULONG> AppTest::ProfileNumber(const char* key) const {
    HINI hini = PrfOpenProfile(hab_, kProfile);
    ULONG value = 0;
    // size goes in as the buffer size; the call fails for a missing key, giving nullopt.
    ULONG size = sizeof value;
    BOOL found = PrfQueryProfileData(hini, kApplication, key, &value, &size);
    PrfCloseProfile(hini);
    if (!found)
        return std::nullopt;
    return value;
}

void AppTest::Idle() const {
    pm::testhooks::WaitForIdle();
}

void AppTest::Settle() const {
    Idle();
    // Idles again after each yield until no short workers run and the file list is idle.
    while (ShortWorkersRunning() != 0 || !program_->State().readyFlags.AllSet(kReadyFileListIdle)) {
        std::this_thread::yield();
        Idle();
    }
}

MRESULT AppTest::Send(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) const {
    MRESULT result = WinSendMsg(hwnd, msg, mp1, mp2);
    Idle();
    return result;
}

void AppTest::Command(USHORT id) const {
    Send(program_->State().client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

namespace {

// The records of the container's top level in item order.
std::vector<FileRecord*> Records(HWND container) {
    std::vector<FileRecord*> records;
    // CMA_ITEMORDER walks records in item order, starting from CMA_FIRST with a null record and
    // ending when the query returns null.
    auto query = [&](PRECORDCORE from, USHORT relation) {
        return static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
            container, CM_QUERYRECORD, MPFROMP(from), MPFROM2SHORT(relation, CMA_ITEMORDER))));
    };
    for (PRECORDCORE record = query(nullptr, CMA_FIRST); record; record = query(record, CMA_NEXT))
        records.push_back(AsFileRecord(record));
    return records;
}

}  // namespace

std::vector<std::string> AppTest::RecordNames(HWND container) const {
    std::vector<std::string> names;
    for (FileRecord* record : Records(container))
        names.push_back(record->displayName);
    return names;
}

FileRecord* AppTest::FindRecord(HWND container, const std::string& name) const {
    for (FileRecord* record : Records(container)) {
        if (name == record->displayName)
            return record;
    }
    return nullptr;
}

std::string AppTest::Text(HWND window) const {
    return pm::testhooks::WindowText(window);
}

POINTL AppTest::RecordTextCentre(HWND container, RECORDCORE* record) const {
    QUERYRECORDRECT query{sizeof query, record, FALSE, CMA_TEXT};
    RECTL rect{};
    EXPECT_TRUE(LONGFROMMR(Send(container, CM_QUERYRECORDRECT, MPFROMP(&rect), MPFROMP(&query))));
    RECTL viewport{};
    Send(container, CM_QUERYVIEWPORTRECT, MPFROMP(&viewport), MPFROM2SHORT(CMA_WINDOW, FALSE));
    // The text rectangle's centre offset by the viewport's lower-left corner; a rect from x 10 to
    // 50 with viewport xLeft 100 gives x 130.
    return POINTL{viewport.xLeft + (rect.xLeft + rect.xRight) / 2,
                  viewport.yBottom + (rect.yBottom + rect.yTop) / 2};
}

}  // namespace testsupport
