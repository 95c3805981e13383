// Change File Attributes on the whole program: the list with the attribute
// letters, a date and time set through the 12-hour clock, no box checked,
// read-only kept across a date change, a directory stopping a date change,
// and a name that Linux keeps hidden.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "dos/beep_hook.h"
#include "file_dialog_fixture.h"
#include "panels/container_queries.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "resources/file_dialog_ids.h"

namespace {

namespace fs = std::filesystem;
using namespace resources;
using filedialogtest::FileDialogTest;
using filedialogtest::kAttributesCommand;

class AttributesDialogTest : public FileDialogTest {
  protected:
    ULONG Attributes(const std::string& osPath) {
        FILESTATUS3 status{};
        EXPECT_EQ(DosQueryPathInfo(osPath.c_str(), FIL_STANDARD, &status, sizeof status), NO_ERROR);
        return status.attrFile & 0x27;
    }
    void SetAttributes(const std::string& osPath, ULONG attributes) {
        FILESTATUS3 status{};
        status.attrFile = attributes;
        ASSERT_EQ(DosSetPathInfo(osPath.c_str(), FIL_STANDARD, &status, sizeof status, 0),
                  NO_ERROR);
    }
    void SetSpin(HWND dialog, ULONG id, LONG value) {
        WinSendMsg(WinWindowFromID(dialog, id), SPBM_SETCURRENTVALUE, MPFROMLONG(value), MPVOID);
    }
    // 07/04/2026 12:30 PM in the spin buttons.
    void ChooseNoonThirty(HWND dialog) {
        SetSpin(dialog, kAttributesMonth, 7);
        SetSpin(dialog, kAttributesDay, 4);
        SetSpin(dialog, kAttributesYear, 26);
        SetSpin(dialog, kAttributesHour, 12);
        SetSpin(dialog, kAttributesMinute, 30);
        SetSpin(dialog, kAttributesAmPm, 1);
    }
    std::tm LocalModified(const std::string& cRelative) {
        struct stat st {};
        EXPECT_EQ(stat(Host(cRelative).c_str(), &st), 0);
        std::tm local{};
        localtime_r(&st.st_mtime, &local);
        return local;
    }
};

TEST_F(AttributesDialogTest, ListsAttributeLettersWithoutTheParentRecord) {
    MakeDirectory("c/work");
    MakeFile("c/work/a.txt", "a");
    SetAttributes("C:\\work\\a.txt", FILE_READONLY | FILE_ARCHIVED);
    StartAt("C:\\work", "D:\\");
    MarkInFiles({"..\\", "a.txt"});
    HWND dialog = OpenDialog(kAttributesCommand, kAttributesDialogId);
    std::vector<std::string> items = ListItems(dialog, kAttributesList);
    EXPECT_EQ(items, std::vector<std::string>{"r--a  a.txt"});
    for (ULONG box : {kAttributeReadOnly, kAttributeHidden, kAttributeSystem, kAttributeArchive})
        EXPECT_EQ(WinQueryButtonCheckstate(dialog, box), 0);
    Press(dialog, kAttributesCancel);
    EXPECT_EQ(Attributes("C:\\work\\a.txt"), FILE_READONLY | FILE_ARCHIVED);
}

TEST_F(AttributesDialogTest, DateAndTimeAtHalfPastNoonAndReadOnlyKept) {
    MakeFile("c/plain.txt", "p");
    MakeFile("c/locked.txt", "l");
    StartAt("C:\\", "D:\\");
    SetAttributes("C:\\locked.txt", FILE_READONLY);
    MarkInFiles({"plain.txt", "locked.txt"});
    HWND dialog = OpenDialog(kAttributesCommand, kAttributesDialogId);
    ChooseNoonThirty(dialog);
    Press(dialog, kAttributesChangeDateTime);
    EXPECT_FALSE(IsOpen(dialog));
    for (const char* name : {"plain.txt", "locked.txt"}) {
        std::tm local = LocalModified(name);
        EXPECT_EQ(local.tm_hour, 12) << name;
        EXPECT_EQ(local.tm_min, 30) << name;
        EXPECT_EQ(local.tm_year + 1900, 2026) << name;
        EXPECT_EQ(local.tm_mon + 1, 7) << name;
        EXPECT_EQ(local.tm_mday, 4) << name;
    }
    EXPECT_EQ(Attributes("C:\\locked.txt"), FILE_READONLY);
    EXPECT_TRUE(ErrorTexts().empty());
}

TEST_F(AttributesDialogTest, NoBoxCheckedClearsEveryFlagAndBothChangesDateToo) {
    MakeFile("c/flags.txt", "f");
    MakeFile("c/both.txt", "b");
    SetAttributes("C:\\flags.txt", FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED);
    SetAttributes("C:\\both.txt", FILE_READONLY);
    StartAt("C:\\", "D:\\");
    MarkInFiles({"flags.txt"});
    HWND dialog = OpenDialog(kAttributesCommand, kAttributesDialogId);
    Press(dialog, kAttributesChangeAttributes);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(Attributes("C:\\flags.txt"), 0u);

    MarkInFiles({"both.txt"});
    dialog = OpenDialog(kAttributesCommand, kAttributesDialogId);
    ChooseNoonThirty(dialog);
    pm::dialog::testing::PressButton(dialog, kAttributeSystem);
    Press(dialog, kAttributesChangeBoth);
    EXPECT_EQ(Attributes("C:\\both.txt"), FILE_SYSTEM);
    EXPECT_EQ(LocalModified("both.txt").tm_min, 30);
}

TEST_F(AttributesDialogTest, ADirectoryStopsADateChangeWithAnError) {
    MakeDirectory("c/adir");
    MakeFile("c/zlast.txt", "z");
    StartAt("C:\\", "D:\\");
    auto before = fs::last_write_time(Host("zlast.txt"));
    MarkInFiles({"adir\\", "zlast.txt"});
    HWND dialog = OpenDialog(kAttributesCommand, kAttributesDialogId);
    ChooseNoonThirty(dialog);
    Press(dialog, kAttributesChangeDateTime);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(ErrorTexts().size(), 1u);
    EXPECT_EQ(fs::last_write_time(Host("zlast.txt")), before) << "stopped at the directory";
}

TEST_F(AttributesDialogTest, ANameThatLinuxKeepsHiddenIsExplained) {
    MakeFile("c/.dotted", "d");
    StartAt("C:\\", "D:\\");
    MarkInFiles({".dotted"});
    HWND dialog = OpenDialog(kAttributesCommand, kAttributesDialogId);
    Press(dialog, kAttributesChangeAttributes);
    EXPECT_FALSE(IsOpen(dialog));
    std::vector<pm::MessageBoxRecord> boxes = pm::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Change File Attributes");
    EXPECT_NE(boxes[0].text.find(".dotted"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(Attributes("C:\\.dotted") & FILE_HIDDEN, FILE_HIDDEN);
}

TEST_F(AttributesDialogTest, AnEmptyListClosesWithTheShortLowBeep) {
    MakeFile("c/a.txt", "a");
    StartAt("C:\\", "D:\\");
    MarkInFiles({"a.txt"});
    HWND dialog = OpenDialog(kAttributesCommand, kAttributesDialogId);
    EnterListItem(dialog, kAttributesList, 0);
    EXPECT_TRUE(ListItems(dialog, kAttributesList).empty());
    EXPECT_EQ(FirstSelectedRecord(State().fileContainer), nullptr);
    dos::ClearRecordedBeeps();
    Press(dialog, kAttributesChangeAttributes);
    EXPECT_FALSE(IsOpen(dialog));
    EXPECT_EQ(dos::RecordedBeeps(), (std::vector<dos::BeepRecord>{{100, 50}}));
}

}  // namespace
