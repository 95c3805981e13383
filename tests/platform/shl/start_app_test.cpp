// WinStartApp and DosStartSession against real host programs: what reaches
// the child (arguments, directory, environment), failed starts, and the end
// notices of many children at once.
#include "start_fixture.h"

#include "dos/name_mapping.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>

namespace shltest {
namespace {

namespace fs = std::filesystem;

using StartAppTest = StartFixture;

// Names no shell may interpret and that OS/2 can only hold through mapping.
TEST_F(StartAppTest, HostileNamesReachTheProgramExactly) {
    const std::vector<std::string> names = {
        "sp ace.txt",   "semi;colon",  "$(touch pwned)",  "back`tick`",
        "new\nline",    "back\\slash", "quote\"d",        "star*?",
        "single'quote", "-dash",       "pipe|less>than<",
    };
    fs::path record = root() / "args";
    WriteScript("recorder", RecordArgumentsScript(record));
    std::string parameters;
    for (const std::string& name : names) {
        std::ofstream(driveD() / name) << "x";
        parameters += " \"D:\\" + dos::HostNameToOs2(name) + "\"";
    }
    PROGDETAILS details = Details("RECORDER.EXE");
    HAPP happ = WinStartApp(NULLHANDLE, &details, parameters.c_str(), nullptr, SAF_STARTCHILDAPP);
    ASSERT_NE(happ, NULLHANDLE);
    EXPECT_EQ(WaitForEnd(happ), 0u);

    std::vector<std::string> expected;
    for (const std::string& name : names) {
        expected.push_back((driveD() / name).string());
    }
    EXPECT_EQ(RecordedArguments(record), expected);
    EXPECT_FALSE(fs::exists(driveC() / "pwned"));
    EXPECT_FALSE(fs::exists(root() / "pwned"));
}

TEST_F(StartAppTest, CommandLineGroupsByDoubleQuotesOnly) {
    fs::path record = root() / "args";
    WriteScript("recorder", RecordArgumentsScript(record));
    PROGDETAILS details =
        Details("recorder", PROG_DEFAULT,
                "'browse on'  \"two words\" a\\b \"\" x\"y z\"w /C c: Q:\\UNMAPPED \"d:\\x y\"");
    HAPP happ = WinStartApp(NULLHANDLE, &details, nullptr, nullptr, SAF_INSTALLEDCMDLINE);
    ASSERT_NE(happ, NULLHANDLE);
    WaitForEnd(happ);
    EXPECT_EQ(
        RecordedArguments(record),
        (std::vector<std::string>{"'browse", "on'", "two words", "a\\b", "", "xy zw", "/C",
                                  driveC().string(), "Q:\\UNMAPPED", (driveD() / "x y").string()}));
}

TEST_F(StartAppTest, ParametersComeFromTheRecordOnlyWithInstalledCommandLine) {
    fs::path record = root() / "args";
    WriteScript("recorder", RecordArgumentsScript(record));
    PROGDETAILS details = Details("recorder", PROG_DEFAULT, "from-record");

    WaitForEnd(WinStartApp(NULLHANDLE, &details, "from-call", nullptr, SAF_STARTCHILDAPP));
    EXPECT_EQ(RecordedArguments(record), std::vector<std::string>{"from-call"});
    WaitForEnd(WinStartApp(NULLHANDLE, &details, "from-call", nullptr, SAF_INSTALLEDCMDLINE));
    EXPECT_EQ(RecordedArguments(record), std::vector<std::string>{"from-record"});
}

TEST_F(StartAppTest, ProgramsFailToStartWithoutANotice) {
    // Executable, but its exec fails: the interpreter does not exist.
    fs::path badInterpreter = WriteScript(driveC() / "badinterp", "exit 0");
    std::ofstream(badInterpreter, std::ios::binary) << "#!/nonexistent/shell\n";
    std::ofstream(driveC() / "data.exe") << "not a program";
    std::ofstream(driveC() / "plain") << "#!/bin/sh\n";  // no execute bit
    for (const char* program : {"NOSUCH.EXE", "C:\\NOSUCH.EXE", "C:\\badinterp", "C:\\data.exe",
                                "C:\\plain", "Q:\\UNMAPPED.EXE", ""}) {
        SCOPED_TRACE(program);
        PROGDETAILS details = Details(program);
        EXPECT_EQ(WinStartApp(NULLHANDLE, &details, nullptr, nullptr, SAF_STARTCHILDAPP),
                  NULLHANDLE);
    }
    EXPECT_TRUE(Terminations().empty());
}

TEST_F(StartAppTest, ExitStatusAndSignalsAreReported) {
    WriteScript("exits", "exit 7");
    WriteScript("killed", "kill -TERM $$");
    PROGDETAILS exits = Details("exits");
    PROGDETAILS killed = Details("killed");
    EXPECT_EQ(WaitForEnd(WinStartApp(NULLHANDLE, &exits, nullptr, nullptr, 0)), 7u);
    EXPECT_EQ(WaitForEnd(WinStartApp(NULLHANDLE, &killed, nullptr, nullptr, 0)), 128u + 15u);
}

TEST_F(StartAppTest, ManyChildrenEndingTogetherAreEachReportedOnce) {
    // Every child reads the same pipe as its standard input and ends at its
    // end of file, so closing the pipe ends them all at one moment.
    WriteScript("waiter", "read line; exit $1");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    HFILE savedInput = kDupNewHandle;
    HFILE standardInput = 0;
    ASSERT_EQ(DosDupHandle(0, &savedInput), NO_ERROR);
    ASSERT_EQ(DosDupHandle(static_cast<HFILE>(pipeFds[0]), &standardInput), NO_ERROR);
    close(pipeFds[0]);
    constexpr int kChildren = 40;
    std::map<HAPP, ULONG> expected;
    for (int i = 0; i < kChildren; ++i) {
        PROGDETAILS details = Details("waiter");
        std::string status = std::to_string(i);
        HAPP happ = WinStartApp(0x1234, &details, status.c_str(), nullptr, SAF_STARTCHILDAPP);
        EXPECT_NE(happ, NULLHANDLE);
        expected[happ] = static_cast<ULONG>(i);
    }
    ASSERT_EQ(DosDupHandle(savedInput, &standardInput), NO_ERROR);
    DosClose(savedInput);
    close(pipeFds[1]);
    for (const auto& [happ, status] : expected) {
        EXPECT_EQ(WaitForEnd(happ), status);
    }
    std::vector<shl::AppTermination> ended = Terminations();
    ASSERT_EQ(ended.size(), static_cast<size_t>(kChildren));
    std::set<HAPP> distinct;
    for (const shl::AppTermination& termination : ended) {
        distinct.insert(termination.happ);
        EXPECT_EQ(termination.notifyWindow, 0x1234u);
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kChildren));
}

MRESULT EXPENTRY PlainObjectProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(StartAppTest, NoticesArriveOnceEachInTheNotifyWindowsQueue) {
    shl::ChildReaper::Instance().SetSink(nullptr);  // the real path: WinPostMsg
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_TRUE(WinRegisterClass(hab, "ShlNotifyTest", PlainObjectProc, 0, 0));
    HWND notify = WinCreateWindow(HWND_OBJECT, "ShlNotifyTest", "", 0, 0, 0, 0, 0, NULLHANDLE,
                                  HWND_BOTTOM, 1, nullptr, nullptr);
    ASSERT_NE(notify, NULLHANDLE);
    WriteScript("exits", "exit $1");
    std::map<HAPP, ULONG> expected;
    for (ULONG status : {0u, 3u, 5u, 9u}) {
        PROGDETAILS details = Details("exits");
        std::string parameters = std::to_string(status);
        HAPP happ = WinStartApp(notify, &details, parameters.c_str(), nullptr, SAF_STARTCHILDAPP);
        ASSERT_NE(happ, NULLHANDLE);
        expected[happ] = status;
    }
    std::map<HAPP, ULONG> received;
    QMSG qmsg;
    while (received.size() < expected.size() && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
        if (qmsg.msg == WM_APPTERMINATENOTIFY) {
            EXPECT_EQ(qmsg.hwnd, notify);
            HAPP happ = static_cast<HAPP>(reinterpret_cast<std::uintptr_t>(qmsg.mp1));
            EXPECT_FALSE(received.contains(happ)) << "second notice for " << happ;
            received[happ] = LONGFROMMP(qmsg.mp2);
        }
    }
    EXPECT_EQ(received, expected);
    // Nothing more is queued behind them.
    constexpr ULONG kSentinel = WM_USER + 9;
    WinPostMsg(notify, kSentinel, nullptr, nullptr);
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0) && qmsg.msg != kSentinel) {
        EXPECT_NE(qmsg.msg, WM_APPTERMINATENOTIFY);
    }
    WinDestroyWindow(notify);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

// Some terminals run the program themselves, some hand it to a server and
// exit at once, some fail: the end notice follows the program in each case.
TEST_F(StartAppTest, TerminalSessionEndsWhenItsProgramEnds) {
    unsetenv("BREVANTO_NO_TERMINAL");
    fs::path marker = root() / "done";
    WriteScript("prog", "echo ran > '" + marker.string() + "'; exit 7");
    const std::string toProgram = "while [ \"$1\" != -e ]; do shift; done; shift\n";
    struct Case {
        const char* kind;
        std::string terminal;
        ULONG status;
        bool ran;
    };
    for (const Case& c : {Case{"runs it", toProgram + "exec \"$@\"", 7, true},
                          Case{"hands it on", toProgram + "(\"$@\" >/dev/null 2>&1 &)", 7, true},
                          Case{"fails", "exit 3", 3, false}}) {
        SCOPED_TRACE(c.kind);
        WriteScript("x-terminal-emulator", c.terminal);
        fs::remove(marker);
        PROGDETAILS details = Details("prog", PROG_WINDOWABLEVIO);
        HAPP happ = WinStartApp(NULLHANDLE, &details, nullptr, nullptr, SAF_STARTCHILDAPP);
        ASSERT_NE(happ, NULLHANDLE);
        EXPECT_EQ(WaitForEnd(happ), c.status);
        EXPECT_EQ(fs::exists(marker), c.ran);
    }
    std::vector<fs::path> leftovers(fs::directory_iterator(root() / "runtime"), {});
    EXPECT_TRUE(leftovers.empty()) << leftovers.front();
}

TEST_F(StartAppTest, WorkingDirectoryIsTheStartupDirectoryElseTheCurrentDirectory) {
    fs::create_directories(driveD() / "Work Dir");
    fs::create_directories(driveC() / "CUR");
    fs::path record = root() / "cwd";
    WriteScript("where", "pwd > '" + record.string() + "'");

    PROGDETAILS details = Details("where");
    details.pszStartupDir = const_cast<PSZ>("D:\\WORK DIR");
    WaitForEnd(WinStartApp(NULLHANDLE, &details, nullptr, nullptr, 0));
    EXPECT_EQ(Contents(record), (driveD() / "Work Dir").string() + "\n");

    ASSERT_EQ(DosSetCurrentDir("\\CUR"), NO_ERROR);
    details.pszStartupDir = nullptr;
    WaitForEnd(WinStartApp(NULLHANDLE, &details, nullptr, nullptr, 0));
    EXPECT_EQ(Contents(record), (driveC() / "CUR").string() + "\n");
}

TEST_F(StartAppTest, ChildSeesTheDriveMapAndTheRecordsEnvironment) {
    fs::path record = root() / "env";
    WriteScript("env",
                "printf '%s|%s' \"$BREVANTO_DRIVES\" \"$EXTRA\" > '" + record.string() + "'");
    char environment[] = "EXTRA=one two\0IGNORED\0";
    PROGDETAILS details = Details("env");
    details.pszEnvironment = environment;
    WaitForEnd(WinStartApp(NULLHANDLE, &details, nullptr, nullptr, 0));
    std::string seen = Contents(record);
    EXPECT_NE(seen.find("C=" + driveC().string()), std::string::npos) << seen;
    EXPECT_NE(seen.find("D=" + driveD().string()), std::string::npos) << seen;
    EXPECT_TRUE(seen.ends_with("|one two")) << seen;
}

TEST_F(StartAppTest, ProgramNamesResolveIgnoringCaseAndExe) {
    fs::path record = root() / "args";
    WriteScript("mytool", RecordArgumentsScript(record));
    WriteScript(driveC() / "Apps" / "Local.sh", RecordArgumentsScript(record));
    for (const char* name : {"MYTOOL.EXE", "MyTool", "C:\\APPS\\LOCAL.SH", "\\apps\\local.sh"}) {
        SCOPED_TRACE(name);
        fs::remove(record);
        PROGDETAILS details = Details(name);
        HAPP happ = WinStartApp(NULLHANDLE, &details, "ok", nullptr, 0);
        ASSERT_NE(happ, NULLHANDLE);
        WaitForEnd(happ);
        EXPECT_EQ(RecordedArguments(record), std::vector<std::string>{"ok"});
    }
}

TEST_F(StartAppTest, StandInsAreFoundBeforeThePath) {
    WriteScript("cmd.exe", "exit 99");
    PROGDETAILS details = Details("CMD.EXE");
    // The stand-in cmd.exe runs "exit"-less commands; an unknown one gives 1.
    HAPP happ = WinStartApp(NULLHANDLE, &details, "/C NOSUCHPROGRAM", nullptr, 0);
    ASSERT_NE(happ, NULLHANDLE);
    EXPECT_EQ(WaitForEnd(happ), 1u);
}

TEST_F(StartAppTest, SessionStartsReportFailureAndKeepRunningDetachedInTests) {
    fs::path record = root() / "args";
    WriteScript("recorder", RecordArgumentsScript(record));
    STARTDATA data{};
    data.Length = sizeof data;
    data.Related = SSF_RELATED_CHILD;
    data.PgmName = const_cast<PSZ>("recorder");
    data.PgmInputs = reinterpret_cast<PBYTE>(const_cast<char*>("-tM \"C:\\A B.ZIP\""));
    data.SessionType = SSF_TYPE_WINDOWABLEVIO;
    data.PgmControl = SSF_CONTROL_NOAUTOCLOSE;
    ULONG session = 0;
    PID pid = 0;
    ASSERT_EQ(DosStartSession(&data, &session, &pid), NO_ERROR);
    EXPECT_NE(pid, 0u);
    WaitForEnd(session);
    EXPECT_EQ(RecordedArguments(record),
              (std::vector<std::string>{"-tM", (driveC() / "A B.ZIP").string()}));

    data.PgmName = const_cast<PSZ>("NOSUCH.EXE");
    EXPECT_EQ(DosStartSession(&data, &session, &pid), ERROR_FILE_NOT_FOUND);
}

TEST_F(StartAppTest, AppTypesOfHostDosAndWindowsPrograms) {
    std::string dosHeader = "MZ" + std::string(0x3C - 2, '\0') + std::string(4, '\0');
    std::string windowsHeader =
        "MZ" + std::string(0x3C - 2, '\0') + std::string("\x40\0\0\0", 4) + "PE";
    std::ofstream(driveC() / "DOSPROG.EXE", std::ios::binary) << dosHeader;
    std::ofstream(driveC() / "WINPROG.EXE", std::ios::binary) << windowsHeader;
    std::ofstream(driveC() / "TEXT.EXE", std::ios::binary) << "hello";
    WriteScript("script", "exit 0");
    struct Case {
        const char* name;
        APIRET rc;
        ULONG type;
    };
    for (const Case& c :
         {Case{"script", NO_ERROR, FAPPTYP_NOTSPEC}, Case{"sh", NO_ERROR, FAPPTYP_NOTSPEC},
          Case{"C:\\DOSPROG.EXE", NO_ERROR, FAPPTYP_DOS},
          Case{"C:\\WINPROG.EXE", NO_ERROR, FAPPTYP_WINDOWSPROT31},
          Case{"C:\\TEXT.EXE", ERROR_BAD_EXE_FORMAT, 0},
          Case{"C:\\MISSING.EXE", ERROR_FILE_NOT_FOUND, 0}}) {
        SCOPED_TRACE(c.name);
        ULONG type = 0xFFFF;
        EXPECT_EQ(DosQueryAppType(c.name, &type), c.rc);
        if (c.rc == NO_ERROR) {
            EXPECT_EQ(type, c.type);
        }
    }
}

TEST_F(StartAppTest, WindowsProgramsNeedAnEmulator) {
    // An empty bin folder is the whole PATH: no wine can be found.
    setenv("PATH", binDir().c_str(), 1);
    std::string windowsHeader =
        "MZ" + std::string(0x3C - 2, '\0') + std::string("\x40\0\0\0", 4) + "PE";
    std::ofstream(driveC() / "WINPROG.EXE", std::ios::binary) << windowsHeader;
    PROGDETAILS details = Details("C:\\WINPROG.EXE", PROG_31_ENHSEAMLESSVDM);
    EXPECT_EQ(WinStartApp(NULLHANDLE, &details, nullptr, nullptr, 0), NULLHANDLE);

    fs::path record = root() / "args";
    WriteScript("wine", RecordArgumentsScript(record));
    HAPP happ = WinStartApp(NULLHANDLE, &details, "\"C:\\A FILE\"", nullptr, 0);
    ASSERT_NE(happ, NULLHANDLE);
    WaitForEnd(happ);
    EXPECT_EQ(RecordedArguments(record),
              (std::vector<std::string>{(driveC() / "WINPROG.EXE").string(),
                                        (driveC() / "A FILE").string()}));
}

}  // namespace
}  // namespace shltest
