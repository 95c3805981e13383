// Accelerators translated before dispatch: what WinGetMsg returns for a key
// posted to the focus window of a frame with a table.
#include "../menu/pm_thread_fixture.h"

#include "pm/accel/accel_resource.h"
#include "pm/menu/menu_resource.h"

namespace pm::menutest {
namespace {

constexpr ULONG kTableId = 7200;

class AccelTranslationTest : public PmThreadTest {
  protected:
    void SetUp() override {
        PmThreadTest::SetUp();
        RegisterAccelResource(NULLHANDLE, kTableId,
                              {{AF_CHAR | AF_CONTROL, 'c', 4001},
                               {AF_CHAR | AF_CONTROL, 'C', 4001},
                               {AF_CHAR | AF_ALT, '1', 4307},
                               {AF_VIRTUALKEY | AF_SHIFT, VK_F5, 4206},
                               {AF_VIRTUALKEY | AF_CONTROL, VK_RIGHT, 4102},
                               {AF_CHAR | AF_ALT, '2', 4308}});
        RegisterMenuResource(NULLHANDLE, kTableId,
                             {{Submenu(4300, "~Options",
                                       {MenuItem(4307, "User Option ~1\tAlt+1"),
                                        MenuItem(4308, "User Option ~2\tAlt+2", MIA_DISABLED)})}});
        frame_ = MakeWindow(HWND_DESKTOP, 1000);
        client_ = MakeWindow(frame_, FID_CLIENT);
        focus_ = MakeWindow(client_, 55);
        menu_ = WinLoadMenu(frame_, NULLHANDLE, kTableId);
        haccel_ = WinLoadAccelTable(hab_, NULLHANDLE, kTableId);
        ASSERT_NE(haccel_, NULLHANDLE);
        ASSERT_TRUE(WinSetAccelTable(hab_, haccel_, frame_));
        WinSetFocus(HWND_DESKTOP, focus_);
    }
    void TearDown() override {
        WinSetAccelTable(hab_, NULLHANDLE, frame_);
        WinDestroyAccelTable(haccel_);
        PmThreadTest::TearDown();
    }

    // Posts a key to the focus window and returns what WinGetMsg gives back
    // for it; the display's own messages meanwhile are dispatched.
    QMSG Deliver(USHORT flags, USHORT ch, USHORT vk) {
        WinPostMsg(focus_, WM_CHAR, KeyFlags(flags), MPFROM2SHORT(ch, vk));
        QMSG qmsg{};
        while (WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0) && !IsTranslationOfTheKey(qmsg)) {
            WinDispatchMsg(hab_, &qmsg);
        }
        return qmsg;
    }

    bool IsTranslationOfTheKey(const QMSG& qmsg) const {
        bool ours = qmsg.hwnd == focus_ || qmsg.hwnd == client_ || qmsg.hwnd == frame_ ||
                    qmsg.hwnd == menu_;
        switch (qmsg.msg) {
            case WM_CHAR:
            case WM_COMMAND:
            case WM_SYSCOMMAND:
            case WM_NULL:
            case MM_STARTMENUMODE:
                return ours;
            default:
                return false;
        }
    }

    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
    HWND focus_ = NULLHANDLE;
    HWND menu_ = NULLHANDLE;
    HACCEL haccel_ = NULLHANDLE;
};

TEST_F(AccelTranslationTest, KeysBecomeCommandsForTheClient) {
    struct Case {
        const char* name;
        USHORT flags;
        USHORT ch;
        USHORT vk;
        USHORT command;
    } cases[] = {
        {"Ctrl+c", KC_CHAR | KC_CTRL, 'c', 0, 4001},
        {"Ctrl+C", KC_CHAR | KC_CTRL | KC_SHIFT, 'C', 0, 4001},
        {"Alt+1", KC_CHAR | KC_ALT, '1', 0, 4307},
        {"Shift+F5", KC_VIRTUALKEY | KC_SHIFT, 0, VK_F5, 4206},
        {"Ctrl+Right", KC_VIRTUALKEY | KC_CTRL, 0, VK_RIGHT, 4102},
    };
    for (const Case& c : cases) {
        QMSG qmsg = Deliver(c.flags, c.ch, c.vk);
        EXPECT_EQ(qmsg.msg, WM_COMMAND) << c.name;
        EXPECT_EQ(qmsg.hwnd, client_) << c.name;
        EXPECT_EQ(SHORT1FROMMP(qmsg.mp1), c.command) << c.name;
        EXPECT_EQ(SHORT1FROMMP(qmsg.mp2), CMDSRC_ACCELERATOR) << c.name;
    }
    EXPECT_EQ(WinQueryAccelTable(hab_, frame_), haccel_);
}

TEST_F(AccelTranslationTest, OtherKeysAndDisabledItemsStayOut) {
    QMSG plain = Deliver(KC_CHAR, 'c', 0);
    EXPECT_EQ(plain.msg, WM_CHAR);
    EXPECT_EQ(plain.hwnd, focus_);
    QMSG f5 = Deliver(KC_VIRTUALKEY, 0, VK_F5);
    EXPECT_EQ(f5.msg, WM_CHAR);
    // Alt+2 names a disabled menu item: the key does nothing.
    EXPECT_EQ(Deliver(KC_CHAR | KC_ALT, '2', 0).msg, WM_NULL);
    WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(4308, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
    EXPECT_EQ(Deliver(KC_CHAR | KC_ALT, '2', 0).msg, WM_COMMAND);
    // Without the table the keys pass.
    WinSetAccelTable(hab_, NULLHANDLE, frame_);
    EXPECT_EQ(Deliver(KC_CHAR | KC_CTRL, 'c', 0).msg, WM_CHAR);
}

TEST_F(AccelTranslationTest, SystemKeys) {
    QMSG close = Deliver(KC_VIRTUALKEY | KC_ALT, 0, VK_F4);
    EXPECT_EQ(close.msg, WM_SYSCOMMAND);
    EXPECT_EQ(close.hwnd, frame_);
    EXPECT_EQ(SHORT1FROMMP(close.mp1), SC_CLOSE);
    // The menu here is hidden (the frame is no frame window), so F10 has no
    // menu bar to start.
    EXPECT_EQ(Deliver(KC_VIRTUALKEY, 0, VK_F10).msg, WM_CHAR);
    WinShowWindow(menu_, TRUE);
    QMSG f10 = Deliver(KC_VIRTUALKEY, 0, VK_F10);
    EXPECT_EQ(f10.msg, MM_STARTMENUMODE);
    EXPECT_EQ(f10.hwnd, menu_);
    QMSG alt = Deliver(KC_VIRTUALKEY | KC_KEYUP | KC_LONEKEY, 0, VK_ALT);
    EXPECT_EQ(alt.msg, MM_STARTMENUMODE);
}

TEST_F(AccelTranslationTest, TablesCopyAndCreate) {
    ULONG size = WinCopyAccelTable(haccel_, nullptr, 0);
    EXPECT_EQ(size, offsetof(ACCELTABLE, aaccel) + 6 * sizeof(ACCEL));
    std::vector<char> buffer(size);
    auto* table = reinterpret_cast<PACCELTABLE>(buffer.data());
    EXPECT_EQ(WinCopyAccelTable(haccel_, table, size), size);
    EXPECT_EQ(table->cAccel, 6);
    EXPECT_EQ(table->aaccel[2].cmd, 4307);
    HACCEL copy = WinCreateAccelTable(hab_, table);
    EXPECT_EQ(WinCopyAccelTable(copy, nullptr, 0), size);
    EXPECT_TRUE(WinDestroyAccelTable(copy));
    EXPECT_FALSE(WinDestroyAccelTable(copy));
    EXPECT_EQ(WinLoadAccelTable(hab_, NULLHANDLE, 9999), NULLHANDLE);
}

}  // namespace
}  // namespace pm::menutest
