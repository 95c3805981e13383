// The entry field as a window: its notifications, limit, focus behaviour,
// clipboard messages and the keys it passes on.
#include <gtest/gtest.h>

#include <os2.h>

#include "message_sequence.h"
#include "pm/controls/standard/standard_controls.h"
#include "pm/controls/standard/text_clipboard.h"
#include "pm_test_window.h"

namespace {

using testsupport::Command;
using testsupport::MessageLog;
using testsupport::Notification;
using testsupport::PressKey;
using testsupport::TypeChar;
using testsupport::TypeText;

constexpr USHORT kFieldId = 1713;
constexpr int kOwner = 0;

class RecordingClipboard : public pm::controls::TextClipboard {
  public:
    void PutText(std::string_view text) override { text_ = std::string(text); }
    std::optional<std::string> GetText() override { return text_; }
    std::optional<std::string> text_;
};

class EntryFieldTest : public ::testing::Test {
  protected:
    EntryFieldTest() {
        pm::controls::RegisterStandardControls();
        pm::controls::SetCurrentClipboard(&clipboard_);
        field_ = WinCreateWindow(pm_.owner(), WC_ENTRYFIELD, "", WS_VISIBLE | WS_TABSTOP, 10, 10,
                                 200, 24, pm_.owner(), HWND_TOP, kFieldId, nullptr, nullptr);
        other_ = WinCreateWindow(pm_.owner(), WC_ENTRYFIELD, "", WS_VISIBLE, 10, 50, 200, 24,
                                 pm_.owner(), HWND_TOP, kFieldId + 1, nullptr, nullptr);
        MessageLog::Instance().Watch(pm_.owner(), kOwner);
        MessageLog::Instance().Clear();
    }
    ~EntryFieldTest() override { pm::controls::SetCurrentClipboard(nullptr); }

    std::string Text() const {
        char text[300] = {};
        WinQueryWindowText(field_, sizeof text, text);
        return text;
    }
    std::pair<USHORT, USHORT> Selection() const {
        MRESULT sel = WinSendMsg(field_, EM_QUERYSEL, MPVOID, MPVOID);
        return {SHORT1FROMMR(sel), SHORT2FROMMR(sel)};
    }

    testsupport::PmTestThread pm_;
    RecordingClipboard clipboard_;
    HWND field_ = NULLHANDLE;
    HWND other_ = NULLHANDLE;
};

TEST_F(EntryFieldTest, TheCharacterPastTheLimitIsRefusedWithOverflow) {
    WinSendMsg(field_, EM_SETTEXTLIMIT, MPFROMSHORT(13), MPVOID);
    MessageLog::Instance().Clear();
    TypeText(field_, "ABCDEFGHIJKLM");
    EXPECT_EQ(Text(), "ABCDEFGHIJKLM");
    MessageLog::Instance().Clear();
    TypeChar(field_, 'N');
    EXPECT_EQ(Text(), "ABCDEFGHIJKLM");
    EXPECT_MESSAGES(kOwner, {Notification(kFieldId, EN_OVERFLOW)});
}

TEST_F(EntryFieldTest, EditsAndProgramTextReportChange) {
    TypeChar(field_, 'a');
    EXPECT_MESSAGES(kOwner, {Notification(kFieldId, EN_CHANGE)});
    WinSetWindowText(field_, "C:\\WORK");
    EXPECT_MESSAGES(kOwner, {Notification(kFieldId, EN_CHANGE)});
    PressKey(field_, VK_END);
    PressKey(field_, VK_LEFT);  // moving the caret changes nothing
    EXPECT_MESSAGES(kOwner, {});
    PressKey(field_, VK_BACKSPACE);
    EXPECT_EQ(Text(), "C:\\WOK");
    EXPECT_MESSAGES(kOwner, {Notification(kFieldId, EN_CHANGE)});
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(field_, EM_QUERYCHANGED, MPVOID, MPVOID)));
    EXPECT_FALSE(LONGFROMMR(WinSendMsg(field_, EM_QUERYCHANGED, MPVOID, MPVOID)));
}

TEST_F(EntryFieldTest, FocusSelectsAllAndEndPutsTheCaretAtTheEnd) {
    WinSetWindowText(field_, "pattern");
    MessageLog::Instance().Clear();
    WinSetFocus(HWND_DESKTOP, field_);
    EXPECT_MESSAGES(kOwner, {Notification(kFieldId, EN_SETFOCUS)});
    EXPECT_EQ(Selection(), std::make_pair(USHORT{0}, USHORT{7}));
    PressKey(field_, VK_END);
    EXPECT_EQ(Selection(), std::make_pair(USHORT{7}, USHORT{7}));
    WinSetFocus(HWND_DESKTOP, other_);
    EXPECT_MESSAGES(
        kOwner, {Notification(kFieldId, EN_KILLFOCUS), Notification(kFieldId + 1, EN_SETFOCUS)});
}

TEST_F(EntryFieldTest, ReadOnlyRefusesTypingButTakesProgramText) {
    WinSetWindowText(field_, "current");
    WinSendMsg(field_, EM_SETREADONLY, MPFROMSHORT(TRUE), MPVOID);
    MessageLog::Instance().Clear();
    TypeChar(field_, 'x');
    PressKey(field_, VK_BACKSPACE);
    EXPECT_EQ(Text(), "current");
    EXPECT_MESSAGES(kOwner, {});
    EXPECT_TRUE(LONGFROMMR(WinSendMsg(field_, EM_QUERYREADONLY, MPVOID, MPVOID)));
    WinSetWindowText(field_, "new");
    EXPECT_EQ(Text(), "new");
}

TEST_F(EntryFieldTest, CutAndPasteGoThroughTheClipboard) {
    WinSetWindowText(field_, "README.TXT");
    WinSendMsg(field_, EM_SETSEL, MPFROM2SHORT(6, 10), MPVOID);
    WinSendMsg(field_, EM_CUT, MPVOID, MPVOID);
    EXPECT_EQ(Text(), "README");
    EXPECT_EQ(clipboard_.text_, ".TXT");
    WinSendMsg(field_, EM_SETSEL, MPFROM2SHORT(0, 0), MPVOID);
    WinSendMsg(field_, EM_PASTE, MPVOID, MPVOID);
    EXPECT_EQ(Text(), ".TXTREADME");
    // Shift+Insert pastes too; Ctrl+Insert copies the selection.
    WinSendMsg(field_, EM_SETSEL, MPFROM2SHORT(0, 4), MPVOID);
    PressKey(field_, VK_INSERT, KC_CTRL);
    PressKey(field_, VK_END);
    PressKey(field_, VK_INSERT, KC_SHIFT);
    EXPECT_EQ(Text(), ".TXTREADME.TXT");
}

TEST_F(EntryFieldTest, KeysItDoesNotUseGoToTheOwner) {
    MessageLog::Instance().Clear();
    PressKey(field_, VK_TAB);
    PressKey(field_, VK_NEWLINE);
    PressKey(field_, VK_ESC);
    TypeChar(field_, 'z');
    EXPECT_MESSAGES(kOwner, {{WM_CHAR}, {WM_CHAR}, {WM_CHAR}, Notification(kFieldId, EN_CHANGE)});
}

TEST_F(EntryFieldTest, ControlDataGivesTheLimitAndTheCreationText) {
    ENTRYFDATA data{sizeof(ENTRYFDATA), 4, 0, 0};
    HWND limited = WinCreateWindow(pm_.owner(), WC_ENTRYFIELD, "toolong", WS_VISIBLE, 0, 0, 100, 20,
                                   pm_.owner(), HWND_TOP, 9, &data, nullptr);
    char text[16] = {};
    WinQueryWindowText(limited, sizeof text, text);
    EXPECT_STREQ(text, "tool");
}

}  // namespace
