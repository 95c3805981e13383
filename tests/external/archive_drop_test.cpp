// Zip and unzip chosen after a drop: the archive commands act on the record
// dragged alone, not on the marked ones, with recording archivers.
#include <gtest/gtest.h>

#include <fstream>

#include "launch_fixture.h"
#include "pm/dialog/dialog_test_hooks.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "resources/file_dialog_ids.h"
#include "resources/program_resources.h"
#include "scripted_drag.h"

namespace {

namespace fs = std::filesystem;
using pm::dialog::testing::PressButton;
using pm::dialog::testing::WaitForDialog;
using pm::testhooks::DragEnd;
using pm::testhooks::DragScript;
using pm::testhooks::DragStep;

// Whole file as bytes; an unopened file gives an empty string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ArchiveDropTest : public launchtest::LaunchTest {
  protected:
    void SetUp() override {
        MakeFile("c/src/one.txt", "1");
        MakeFile("c/src/two.txt", "22");
        MakeFile("c/src/DATA.ZIP", "not read");
        PutProfileString("DSource", "C:\\src");
        PutProfileString("DDestination", "C:\\");
        WriteRecorder(Tool("zip"), true);
        WriteRecorder(Tool("unzip"));
        PutProfileString("Archiver", "C:\\tools\\zip");
        // With empty parameters, the archiver gets just -@ and the archive path.
        PutProfileString("ArchiverParms", "");
        PutProfileString("UnArchiver", "C:\\tools\\unzip");
        Start();
        pm::ResetMessageBoxHooks();
        pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    }

    fs::path Tool(const std::string& name) const { return DriveRoot('C') / "tools" / name; }

    // Drags `name` alone onto D:'s button with Ctrl and picks `operation`.
    void DropOnDriveD(const std::string& name, ULONG operation) {
        FileRecord* record = FindRecord(State().fileContainer, name);
        ASSERT_NE(record, nullptr);
        HWND button = testsupport::DriveButtonLabelled(State(), "D:");
        // One drag step onto the inside of D:'s button with Ctrl held, then a drop, which brings
        // up the destination dialog.
        drag_.Start(
            State(), State().fileContainer, *record,
            DragScript{{DragStep{button, testsupport::kInsideButton, KC_CTRL}}, DragEnd::kDrop});
        HWND dialog = WaitForDialog(resources::kDestinationDialogId);
        ASSERT_NE(dialog, NULLHANDLE);
        Idle();
        // The operation button is pressed before OK, so OK acts on that operation.
        PressButton(dialog, operation);
        Idle();
        PressButton(dialog, resources::kDestinationOk);
    }

    testsupport::ScriptedDrag drag_;
};

// one.txt is marked but two.txt is dragged. Only two.txt reaches the archiver's list, the archive
// lands on the drop drive as D:\PACK, and one.txt stays marked.
TEST_F(ArchiveDropTest, AZipDropListsOnlyTheDraggedFile) {
    Mark({"one.txt"});
    DropOnDriveD("two.txt", resources::kDestinationZip);
    HWND zip = WaitForDialog(resources::kZipNameDialogId);
    ASSERT_NE(zip, NULLHANDLE);
    pm::dialog::testing::SetControlText(zip, resources::kZipNameFieldId, "PACK");
    PressButton(zip, resources::kZipAcceptButtonId);
    WaitForProgramEnds(1);
    std::vector<std::string> lines = LogLines(Tool("zip"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], Arguments({"-@", (DriveRoot('D') / "PACK").string()}));
    EXPECT_EQ(Contents(Tool("zip").string() + ".input"), "'C:\\src\\two.txt'\n");
    EXPECT_TRUE(Marked("one.txt"));
}

TEST_F(ArchiveDropTest, AnUnzipDropUnpacksTheDraggedArchiveIntoTheDropDrive) {
    Mark({"one.txt"});
    DropOnDriveD("DATA.ZIP", resources::kDestinationUnzip);
    WaitForProgramEnds(1);
    std::vector<std::string> lines = LogLines(Tool("unzip"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], Arguments({"-j", (DriveRoot('C') / "src/DATA.ZIP").string(), "-d",
                                   DriveRoot('D').string()}));
    EXPECT_EQ(State().destinationPath, "D:\\");
}

}  // namespace
