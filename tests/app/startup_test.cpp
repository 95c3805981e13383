// Start-up and close of the whole program: where it starts, what it reads
// from the profile, and what the close writes back.
#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>

#include "app/startup.h"
#include "app_fixture.h"
#include "dos/drive_map.h"
#include "panels/file_list.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "pm/pointers.h"
#include "pm/test_hooks.h"
#include "prf/host_profile.h"

namespace {

using testsupport::AppTest;

TEST(StartupValues, ToolButtonsGrowAbove800Pixels) {
    EXPECT_EQ(ToolButtonSize(800), 29);
    EXPECT_EQ(ToolButtonSize(801), 37);
}

class StartupTest : public AppTest {};

TEST_F(StartupTest, WithoutProfileStartsAtTheStartDriveRoot) {
    MakeFile("c/readme.txt", "hello");
    MakeDirectory("c/work");
    Start();
    AppState& state = State();
    EXPECT_EQ(state.startDrive, 3u);
    EXPECT_EQ(state.startDirectory, "start");
    EXPECT_EQ(state.programDirectory, "C:\\start");
    EXPECT_EQ(state.sourcePath, "C:\\");
    EXPECT_EQ(state.destinationPath, "C:\\");
    EXPECT_EQ(state.readyFlags.Value(), 0xCF);
    EXPECT_EQ(WinQueryWindowULong(state.fileContainer, QWL_USER), 123456u);
    auto icon = static_cast<HPOINTER>(LONGFROMMR(WinSendMsg(state.frame, WM_QUERYICON, 0, 0)));
    const QImage* iconImage = pm::PointerImage(icon);
    ASSERT_NE(iconImage, nullptr) << "the frame shows the program's icon";
    EXPECT_EQ(iconImage->size(), QSize(32, 32));
    std::ifstream entry(DesktopDirectory() / "brevanto-BV_FILEMANAGER.desktop");
    ASSERT_TRUE(entry.is_open()) << "the desktop object";
    std::string entryText((std::istreambuf_iterator<char>(entry)), {});
    EXPECT_NE(entryText.find("Name=Brevanto\n"), std::string::npos) << entryText;
    // The launcher starts the program that is running, wherever it lies.
    std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_NE(entryText.find("Exec=\"" + executable + "\"\n"), std::string::npos) << entryText;
    EXPECT_EQ(state.dropRequestSize, 538u);
    EXPECT_FALSE(state.secondInstance);
    EXPECT_EQ(reinterpret_cast<HWND>(WinQueryWindowPtr(state.frame, QWL_USER)),
              state.objectWindow.Load());
    EXPECT_EQ(Text(state.fileTitle), "C:\\");
    std::vector<std::string> files = RecordNames(state.fileContainer);
    EXPECT_NE(std::find(files.begin(), files.end(), "readme.txt"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "work\\"), files.end());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), state.fileContainer);
    EXPECT_TRUE(WinIsWindowVisible(state.fileContainer));
    EXPECT_TRUE(WinIsWindowVisible(state.treeTitle));
    std::vector<pm::MessageBoxRecord> boxes = pm::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "ERROR!");
    EXPECT_EQ(boxes[0].text, "Can't find Brevanto.hlp\nHelp not available");
    EXPECT_EQ(boxes[0].id, 508u);
    EXPECT_EQ(Close(), 0);
}

// The records every launch starts from, as the object window's thread
// leaves them.
TEST_F(StartupTest, ProgramStartRecordsArePreparedForTheLaunches) {
    Start();
    const AppState& state = State();
    const PROGDETAILS& details = state.programStart.details;
    EXPECT_EQ(details.Length, 72u);
    EXPECT_EQ(details.pszParameters, nullptr);
    EXPECT_EQ(details.pszStartupDir, nullptr);
    EXPECT_EQ(details.pszIcon, nullptr);
    ASSERT_NE(details.pszEnvironment, nullptr);
    EXPECT_EQ(details.pszEnvironment[0], '\0');
    EXPECT_EQ(details.pszEnvironment[1], '\0');
    EXPECT_EQ(details.swpInitial.fl, ULONG{SWP_ACTIVATE});
    EXPECT_EQ(details.swpInitial.x, 0);
    EXPECT_EQ(details.swpInitial.y, 0);
    EXPECT_EQ(details.swpInitial.cx, 0);
    EXPECT_EQ(details.swpInitial.cy, 0);
    EXPECT_EQ(details.swpInitial.hwndInsertBehind, HWND_TOP);
    EXPECT_EQ(details.swpInitial.hwnd, state.fileContainer);
    EXPECT_EQ(details.swpInitial.ulReserved1, 0u);
    EXPECT_EQ(details.swpInitial.ulReserved2, 0u);

    const STARTDATA& session = state.programStart.session;
    EXPECT_EQ(session.Length, 60);
    EXPECT_EQ(session.TraceOpt, SSF_TRACEOPT_NONE);
    EXPECT_EQ(session.TermQ, nullptr);
    EXPECT_EQ(session.Environment, nullptr);
    EXPECT_EQ(session.InheritOpt, SSF_INHERTOPT_PARENT);
    EXPECT_EQ(session.IconFile, nullptr);
    EXPECT_EQ(session.PgmHandle, 0u);
    EXPECT_EQ(session.Reserved, 0);
    EXPECT_NE(session.ObjectBuffer, nullptr);
    EXPECT_EQ(session.ObjectBuffLen, 100u);
}

// A copied state must not write into the buffers of the state it came from.
TEST(ProgramStartRecords, ACopyPointsIntoItsOwnBuffers) {
    ProgramStartRecords original;
    original.Prepare(HWND{42});
    ProgramStartRecords copy = original;
    ProgramStartRecords assigned;
    assigned = original;
    for (const ProgramStartRecords* records : {&copy, &assigned}) {
        EXPECT_NE(records->details.pszEnvironment, original.details.pszEnvironment);
        EXPECT_NE(records->session.ObjectBuffer, original.session.ObjectBuffer);
        EXPECT_EQ(records->details.pszEnvironment[0], '\0');
        EXPECT_EQ(records->details.swpInitial.hwnd, HWND{42});
        EXPECT_EQ(records->session.ObjectBuffLen, 100u);
    }
}

TEST_F(StartupTest, StoredDirectoriesAreNormalisedAndUsed) {
    MakeDirectory("c/work/sub");
    MakeFile("c/work/inside.txt");
    MakeDirectory("d/target");
    PutProfileString("DSource", "C:\\WORK\\");
    PutProfileString("DDestination", "d:\\target\\");
    Start();
    AppState& state = State();
    EXPECT_EQ(state.sourceDrive, 3u);
    EXPECT_EQ(state.sourcePath, "C:\\WORK");
    EXPECT_EQ(state.destinationDrive, 4u);
    EXPECT_EQ(state.destinationPath, "D:\\target");
    EXPECT_EQ(Text(state.fileTitle), "C:\\WORK");
    std::vector<std::string> files = RecordNames(state.fileContainer);
    EXPECT_NE(std::find(files.begin(), files.end(), "inside.txt"), files.end());
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(ProfileString("DSource"), "C:\\WORK");
}

TEST_F(StartupTest, ADirectoryOnTheCommandLineIsTheSourceForThisRunOnly) {
    MakeDirectory("c/work");
    MakeFile("d/target/given.txt");
    PutProfileString("DSource", "C:\\WORK");
    Start({"-D", "D:\\target\\"});
    AppState& state = State();
    EXPECT_TRUE(state.defaultPositions);
    EXPECT_EQ(state.sourceDrive, 4u);
    EXPECT_EQ(state.sourcePath, "D:\\target");
    EXPECT_EQ(state.destinationPath, "D:\\target");
    EXPECT_EQ(Text(state.fileTitle), "D:\\target");
    std::vector<std::string> files = RecordNames(state.fileContainer);
    EXPECT_NE(std::find(files.begin(), files.end(), "given.txt"), files.end());
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(ProfileString("DSource"), "C:\\WORK");
}

// A start directory outside the drive map keeps its own profile; the drive
// the program falls back to (C:) is a user's drive and gets nothing.
TEST_F(StartupTest, AStartDirectoryUnderNoDriveKeepsTheProfileByItsHostPath) {
    std::filesystem::path own = DriveRoot('C').parent_path() / "own";
    MakeDirectory("own");
    HINI stored = os2prf::OpenProfileInHostDirectory(own, "Brevanto.ini");
    ULONG flowView = 4;
    PrfWriteProfileData(stored, "Brevanto.exe", "View", &flowView, sizeof flowView);
    PrfCloseProfile(stored);
    std::filesystem::current_path(own);
    dos::ReloadDriveMap();
    Start();
    EXPECT_EQ(State().startHostDirectory, own.string());
    EXPECT_EQ(State().fileList->ViewAttributes() & CV_FLOW, ULONG{CV_FLOW})
        << "the profile was read";
    EXPECT_EQ(Close(), 0);
    EXPECT_FALSE(std::filesystem::exists(DriveRoot('C') / "Brevanto.ini"));
    HINI saved = os2prf::OpenProfileInHostDirectory(own, "Brevanto.ini");
    ULONG size = 0;
    EXPECT_TRUE(PrfQueryProfileSize(saved, "Brevanto.exe", "Filters", &size)) << "saved on close";
    PrfCloseProfile(saved);
}

TEST_F(StartupTest, StoredSourceOnANotReadyDriveFallsBackToTheStartRoot) {
    TakeMediumOutOfD();
    PutProfileString("DSource", "D:\\WORK");
    Start();
    EXPECT_EQ(State().sourceDrive, 3u);
    EXPECT_EQ(State().sourcePath, "C:\\");
    EXPECT_EQ(Text(State().fileTitle), "C:\\");
}

TEST_F(StartupTest, CloseWritesTheSettingsAndTheFramePosition) {
    PutProfileNumber("View", 4);
    PutProfileNumber("DividerPos", 150);
    Start();
    EXPECT_EQ(State().fileList->ViewAttributes() & CV_FLOW, ULONG{CV_FLOW});
    EXPECT_EQ(State().layout.leftShare, 150);
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(ProfileNumber("View"), 4u);
    EXPECT_EQ(ProfileNumber("DividerPos"), 150u);
    EXPECT_EQ(ProfileNumber("Filters"), 0x37u);
    EXPECT_EQ(ProfileString("DDestination"), "");
    HINI user = PrfOpenProfile(0, std::getenv("USER_INI"));
    ULONG size = 0;
    EXPECT_TRUE(PrfQueryProfileSize(user, "Brevanto", "Position", &size));
    EXPECT_FALSE(PrfQueryProfileSize(user, "Brevanto", "AltPosition", &size));
    PrfCloseProfile(user);
}

// Tells the test when WM_CLOSE reaches the client, before the client acts on it.
struct CloseWatch {
    static inline PFNWP clientProc = nullptr;
    static inline std::mutex mutex;
    static inline std::condition_variable reached;
    static inline bool closing = false;

    static MRESULT EXPENTRY Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
        if (msg == WM_CLOSE) {
            std::lock_guard lock(mutex);
            closing = true;
            reached.notify_all();
        }
        return clientProc(hwnd, msg, mp1, mp2);
    }
    static void WaitForClose() {
        std::unique_lock lock(mutex);
        reached.wait(lock, [] { return closing; });
    }
};

TEST_F(StartupTest, CloseWaitsUntilTheSettingsLoadHasEnded) {
    Start();
    ULONG posts = 0;
    // As if the object window's thread were still loading the settings.
    ASSERT_EQ(DosResetEventSem(State().settingsLoaded, &posts), NO_ERROR);
    CloseWatch::clientProc = WinSubclassWindow(State().client, CloseWatch::Proc);
    WinPostMsg(State().frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE),
               MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    CloseWatch::WaitForClose();
    // Answered only while the close waits, or once it has saved.
    WinSendMsg(State().client, WM_NULL, nullptr, nullptr);
    EXPECT_EQ(ProfileNumber("Filters"), std::nullopt) << "saved before the load ended";

    DosPostEventSem(State().settingsLoaded);
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(ProfileNumber("Filters"), 0x37u);
}

TEST_F(StartupTest, ASecondRunningCopyKeepsItsPositionAsAltPosition) {
    HMTX firstCopy = NULLHANDLE;
    ASSERT_EQ(DosCreateMutexSem("\\SEM32\\BREVANTO", &firstCopy, 0, FALSE), NO_ERROR);
    Start();
    EXPECT_TRUE(State().secondInstance);
    EXPECT_EQ(Close(), 0);
    DosCloseMutexSem(firstCopy);
    HINI user = PrfOpenProfile(0, std::getenv("USER_INI"));
    ULONG size = 0;
    EXPECT_TRUE(PrfQueryProfileSize(user, "Brevanto", "AltPosition", &size));
    EXPECT_FALSE(PrfQueryProfileSize(user, "Brevanto", "Position", &size));
    PrfCloseProfile(user);
}

TEST_F(StartupTest, DefaultPositionsIgnoreTheSavedTitleSettings) {
    Start();
    EXPECT_EQ(Close(), 0);
    PutProfileString("Treetitlefont", "12.System VIO");
    PutProfileNumber("Activetitlecolor", 0x112233);
    Start({"-D"});
    EXPECT_TRUE(State().defaultPositions);
    EXPECT_EQ(State().settings.activeTitleColor, 0x8CBCDCu);
    EXPECT_EQ(Close(), 0);
}

}  // namespace
