// The help window as a user meets it: the help manager's requests show their
// panels in one window; links, Back, Contents, Index and Search; the keys;
// closing, and the position kept for the next time.
#include "hlp/help_window.h"
#include "hlp/help_tables.h"
#include "hlp/help_test_hooks.h"

#include "dos/current_dirs.h"
#include "pm/test_hooks.h"
#include "scoped_env.h"
#include "temp_drives.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace hlp {
namespace {

constexpr USHORT kFrameId = 1000;
constexpr USHORT kExtendedPanel = 40;
constexpr USHORT kKeysPanel = 50;

constexpr const char* kLibrary =
    ".contents 1\n"
    ".usinghelp 2\n"
    ".panel 1 Contents\n"
    ".li {link 10 Copying files}\n"
    ".li {link 40 The window}\n"
    ".panel 2 Using Help\nHow the help window works.\n"
    ".panel 10 Copying\nCopy puts files on another {em drive}; see {link 20 Targets}.\n"
    ".panel 20 Targets\nA target is a directory; {link 30 names} matter.\n"
    ".panel 30 Names\nNames of files on a drive.\n"
    ".panel 40 The Window\nTwo panes.\n"
    ".panel 50 Keys\nF1 shows help.\n";

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == HM_QUERY_KEYS_HELP) {
        return MRFROMSHORT(kKeysPanel);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class HelpWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env_.Set("USER_INI", (drives_.Root('C') / "os2.ini").string());
        dos::SetCurrentDrive('C');
        dos::SetCurrentDirectoryOf('C', "");
        std::ofstream(drives_.Root('C') / "Brevanto.hlp") << kLibrary;
        hab_ = WinInitialize(0);
        hmq_ = WinCreateMsgQueue(hab_, 0);
        WinRegisterClass(hab_, "HelpWindowTestClient", ClientProc, 0, 0);
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "HelpWindowTestClient", "Program", 0,
                                    NULLHANDLE, kFrameId, &client_);
        WinSetWindowPos(frame_, HWND_TOP, 0, 0, 400, 300, SWP_MOVE | SWP_SIZE | SWP_SHOW);
        RegisterHelpSubtableResource(NULLHANDLE, 100, {});
        RegisterHelpTableResource(NULLHANDLE, 250, {{kFrameId, 100, kExtendedPanel}});
        help_ = CreateInstance();
        ASSERT_NE(help_, NULLHANDLE);
    }
    void TearDown() override {
        WinDestroyHelpInstance(help_);
        WinDestroyWindow(frame_);
        WinDestroyMsgQueue(hmq_);
        WinTerminate(hab_);
        dos::ResetCurrentDirectories();
    }

    HWND CreateInstance() {
        HELPINIT init{};
        init.cb = sizeof init;
        init.phtHelpTable = HELPTABLE_RESOURCE(250);
        init.pszHelpWindowTitle = title_;
        init.pszHelpLibraryName = library_;
        HWND help = WinCreateHelpInstance(hab_, &init);
        WinAssociateHelpInstance(help, client_);
        return help;
    }

    void Pump() {
        QMSG qmsg;
        while (WinPeekMsg(hab_, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
            WinDispatchMsg(hab_, &qmsg);
        }
    }
    void Press(USHORT virtualKey, USHORT character = 0, USHORT modifiers = 0) {
        pm::testhooks::PressKey(virtualKey, character, modifiers);
        Pump();
    }
    void ClickOn(HWND window, POINTL point) {
        pm::testhooks::Click(window, point);
        Pump();
    }
    void ClickButton(USHORT id) {
        HWND button = WinWindowFromID(View().client, id);
        ClickOn(button, pm::testhooks::CenterOf(button));
    }
    void Display(USHORT panel) {
        WinSendMsg(help_, HM_DISPLAY_HELP, MPFROMSHORT(panel), MPFROMSHORT(HM_RESOURCEID));
        Pump();
    }

    HelpWindowView View() {
        std::optional<HelpWindowView> view = QueryHelpWindow(help_);
        return view ? *view : HelpWindowView{};
    }
    USHORT Panel() { return View().panel; }

    testsupport::TempDrives drives_{{{'C', ""}}};
    testsupport::ScopedEnv env_;
    HAB hab_ = NULLHANDLE;
    HMQ hmq_ = NULLHANDLE;
    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
    HWND help_ = NULLHANDLE;
    char title_[16] = "Brevanto Help";
    char library_[16] = "Brevanto.hlp";
};

TEST_F(HelpWindowTest, TheHelpManagersRequestsShowTheirPanelsInOneWindow) {
    struct Case {
        const char* what;
        ULONG msg;
        MPARAM mp1;
        PageKind kind;
        USHORT panel;
        const char* title;
    } cases[] = {
        {"panel by number", HM_DISPLAY_HELP, MPFROMSHORT(10), PageKind::kPanel, 10, "Copying"},
        {"using help", HM_DISPLAY_HELP, MPVOID, PageKind::kPanel, 2, "Using Help"},
        {"extended help of the active window", HM_EXT_HELP, MPVOID, PageKind::kPanel,
         kExtendedPanel, "The Window"},
        {"keys help from the window", HM_KEYS_HELP, MPVOID, PageKind::kPanel, kKeysPanel, "Keys"},
        {"contents", HM_HELP_CONTENTS, MPVOID, PageKind::kPanel, 1, "Contents"},
        {"index", HM_HELP_INDEX, MPVOID, PageKind::kIndex, 0, "Index"},
        {"a panel the library lacks", HM_DISPLAY_HELP, MPFROMSHORT(999), PageKind::kMissingPanel, 0,
         "Help Not Available"},
    };
    HWND firstFrame = NULLHANDLE;
    for (const Case& c : cases) {
        WinSendMsg(help_, c.msg, c.mp1, MPVOID);
        Pump();
        HelpWindowView view = View();
        EXPECT_EQ(view.kind, c.kind) << c.what;
        EXPECT_EQ(view.panel, c.panel) << c.what;
        EXPECT_EQ(view.title, c.title) << c.what;
        EXPECT_EQ(pm::testhooks::WindowText(view.frame), "Brevanto Help") << c.what;
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), view.client) << c.what;
        if (firstFrame == NULLHANDLE) {
            firstFrame = view.frame;
        }
        EXPECT_EQ(view.frame, firstFrame) << c.what << ": one help window at a time";
    }
}

TEST_F(HelpWindowTest, LinksFollowAndBackReturns) {
    Display(10);
    ASSERT_EQ(View().links, std::vector<USHORT>{20});
    EXPECT_EQ(View().focusedLink, -1);

    Press(VK_TAB);  // the first link
    EXPECT_EQ(View().focusedLink, 0);
    Press(VK_NEWLINE);
    EXPECT_EQ(Panel(), 20);

    std::optional<POINTL> link = LinkPoint(help_, 0);
    ASSERT_TRUE(link);
    ClickOn(View().client, *link);
    EXPECT_EQ(Panel(), 30);
    EXPECT_EQ(View().backDepth, 2u);

    Press(VK_LEFT, 0, KC_ALT);
    EXPECT_EQ(Panel(), 20);
    ClickButton(kHelpBackButton);
    EXPECT_EQ(Panel(), 10);
    ClickButton(kHelpBackButton);  // nothing before the first page
    EXPECT_EQ(Panel(), 10);
    EXPECT_EQ(View().backDepth, 0u);

    // Text that is no link does nothing when clicked.
    ClickOn(View().client, {20, 5});
    EXPECT_EQ(Panel(), 10);
}

TEST_F(HelpWindowTest, ContentsIndexAndSearch) {
    Display(30);
    ClickButton(kHelpContentsButton);
    EXPECT_EQ(Panel(), 1);
    EXPECT_EQ(View().links, (std::vector<USHORT>{10, 40}));

    ClickButton(kHelpIndexButton);
    EXPECT_EQ(View().kind, PageKind::kIndex);
    // By title: Contents, Copying, Keys, Names, Targets, The Window, Using Help.
    EXPECT_EQ(View().links, (std::vector<USHORT>{1, 10, 50, 30, 20, 40, 2}));

    struct Case {
        const char* query;
        bool byButton;
        std::vector<USHORT> found;
    } cases[] = {
        {"drive", false, {10, 30}},
        {"DRIVE files", true, {10, 30}},
        {"driv", false, {}},
    };
    for (const Case& c : cases) {
        HWND field = WinWindowFromID(View().client, kHelpSearchField);
        WinSetWindowText(field, "");
        WinSetFocus(HWND_DESKTOP, field);
        pm::testhooks::TypeText(c.query);
        Pump();
        if (c.byButton) {
            ClickButton(kHelpSearchButton);
        } else {
            Press(VK_NEWLINE);
        }
        EXPECT_EQ(View().kind, PageKind::kSearch) << c.query;
        EXPECT_EQ(View().links, c.found) << c.query;
    }
    // A search result leads to its panel, and Back to the results again.
    Press(VK_LEFT, 0, KC_ALT);
    EXPECT_EQ(View().links, (std::vector<USHORT>{10, 30}));
    Press(VK_TAB);
    EXPECT_EQ(View().focusedLink, 0);
    Press(VK_NEWLINE);
    EXPECT_EQ(Panel(), 10);
    Press(VK_LEFT, 0, KC_ALT);
    EXPECT_EQ(View().kind, PageKind::kSearch);
}

TEST_F(HelpWindowTest, EscClosesAndThePositionIsKept) {
    Display(10);
    HWND frame = View().frame;
    WinSetWindowPos(frame, HWND_TOP, 130, 70, 500, 420, SWP_MOVE | SWP_SIZE);
    Pump();
    Press(VK_ESC);
    EXPECT_FALSE(QueryHelpWindow(help_));
    EXPECT_FALSE(WinIsWindowVisible(frame));

    // A new request brings the same window back where it was; Alt+F4
    // closes it as Esc does.
    Display(20);
    EXPECT_EQ(View().frame, frame);
    EXPECT_EQ(Panel(), 20);
    Press(VK_F4, 0, KC_ALT);
    EXPECT_FALSE(QueryHelpWindow(help_));

    // A new instance, as in the next run of the program, opens its window
    // where the last one was.
    WinDestroyHelpInstance(help_);
    help_ = CreateInstance();
    Display(30);
    SWP position{};
    WinQueryWindowPos(View().frame, &position);
    EXPECT_EQ(position.x, 130);
    EXPECT_EQ(position.y, 70);
    EXPECT_EQ(position.cx, 500);
    EXPECT_EQ(position.cy, 420);
}

TEST_F(HelpWindowTest, F1InTheHelpWindowShowsUsingHelp) {
    Display(10);
    Press(VK_F1);
    EXPECT_EQ(Panel(), 2);
}

}  // namespace
}  // namespace hlp
