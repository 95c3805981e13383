// Directories that are gone, cannot be read or never existed: the panes move
// to the nearest parent that can be listed, or stay where they were with
// "Access Denied!", and never sit empty under a title that names nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <thread>
#include <tuple>

#include "app_fixture.h"
#include "dos/drive_map.h"
#include "panels/window_parts.h"
#include "pm/msgbox/msgbox_test_hooks.h"
#include "state/app_state.h"

namespace {

constexpr USHORT kTreeContainerId = 202;
constexpr USHORT kFileContainerId = 302;
constexpr ULONG kMsgRefreshPanes = WM_USER + 0x100;

using testsupport::AppTest;

class DeadPanesTest : public AppTest {
  protected:
    // Enter on a record of a pane, as the container reports it.
    void Enter(HWND container, USHORT containerId, const std::string& name) {
        FileRecord* record = FindRecord(container, name);
        ASSERT_NE(record, nullptr) << name;
        WinSendMsg(container, CM_SETRECORDEMPHASIS, MPFROMP(&record->core),
                   MPFROM2SHORT(TRUE, CRA_CURSORED));
        NOTIFYRECORDENTER enter{container, TRUE, &record->core};
        Send(State().client, WM_CONTROL, MPFROM2SHORT(containerId, CN_ENTER), MPFROMP(&enter));
        WaitForTheFileList();
    }

    void WaitForTheFileList() {
        Idle();
        while (!State().readyFlags.AllSet(kReadyFileListIdle))
            std::this_thread::yield();
        Idle();
    }

    // The refresh that the directory refresh timer and a finished drop ask for.
    void Refresh() {
        Send(State().client, kMsgRefreshPanes);
        WaitForTheFileList();
    }

    // The texts of the error boxes shown since box number `from`.
    std::vector<std::string> ErrorBoxes(size_t from = 0) const {
        std::vector<std::string> texts;
        auto boxes = pm::ShownMessageBoxes();
        for (size_t i = from; i < boxes.size(); ++i) {
            if (boxes[i].title == "ERROR!")
                texts.push_back(boxes[i].text);
        }
        return texts;
    }

    // Where the panes are, as the user sees it.
    void ExpectSourceShownAt(const std::string& path, const std::string& aRecordThere) {
        EXPECT_EQ(State().sourcePath, path);
        EXPECT_EQ(Text(State().fileTitle), path);
        auto names = RecordNames(State().fileContainer);
        EXPECT_NE(std::find(names.begin(), names.end(), aRecordThere), names.end())
            << "the list shows " << path;
    }
};

struct StoredSourceCase {
    const char* name;
    std::string stored;
    std::string shownPath;
    std::string aRecordThere;
};

void PrintTo(const StoredSourceCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredSourceTest : public DeadPanesTest,
                         public ::testing::WithParamInterface<StoredSourceCase> {};

TEST_P(StoredSourceTest, StartsInTheNearestDirectoryThatCanBeListed) {
    const StoredSourceCase& c = GetParam();
    MakeFile("c/does/marker.txt");
    MakeFile("c/sub/inside.txt");
    PutProfileString("DSource", c.stored);
    Start();
    WaitForTheFileList();
    ExpectSourceShownAt(c.shownPath, c.aRecordThere);
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(ProfileString("DSource"), c.stored) << "the user's setting is saved as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StoredSourceTest,
    ::testing::Values(StoredSourceCase{"MissingBelowAnExistingParent", "C:\\does\\not\\exist",
                                       "C:\\does", "marker.txt"},
                      StoredSourceCase{"Relative", "sub", "C:\\sub", "inside.txt"},
                      StoredSourceCase{"RelativeAndMissing", "nosuch", "C:\\", "does\\"},
                      StoredSourceCase{"TooLongToName", "C:\\does\\" + std::string(251, 'x'),
                                       "C:\\does", "marker.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeadPanesTest, ASourceDeletedUnderTheProgramGivesWayToItsParent) {
    MakeFile("c/work/deep/file.txt");
    MakeFile("c/work/keep.txt");
    Start();
    Enter(State().fileContainer, kFileContainerId, "work\\");
    Enter(State().fileContainer, kFileContainerId, "deep\\");
    ExpectSourceShownAt("C:\\work\\deep", "file.txt");
    // The program is idle: the test puts the destination there as the
    // destination dialog would.
    State().destinationPath = "C:\\work\\deep";
    State().destinationDrive = 3;

    size_t shownBefore = pm::ShownMessageBoxes().size();
    std::filesystem::remove_all(DriveRoot('C') / "work" / "deep");
    Refresh();
    ExpectSourceShownAt("C:\\work", "keep.txt");
    EXPECT_EQ(State().destinationPath, "C:\\work") << "the destination followed";
    EXPECT_NE(Text(StatusLineWindow(State(), 1)).find("C:\\work"), std::string::npos);
    EXPECT_TRUE(ErrorBoxes(shownBefore).empty()) << "a directory that went is no error";
}

TEST_F(DeadPanesTest, EnteringADirectoryThatWentMeanwhileStaysAndDropsIt) {
    MakeFile("c/gone/file.txt");
    MakeFile("c/here.txt");
    Start();
    std::filesystem::remove_all(DriveRoot('C') / "gone");
    Enter(State().fileContainer, kFileContainerId, "gone\\");
    ExpectSourceShownAt("C:\\", "here.txt");
    auto names = RecordNames(State().fileContainer);
    EXPECT_EQ(std::find(names.begin(), names.end(), "gone\\"), names.end());
}

// Read permission is the platform's own rule (the owner's bits), so the
// directory cannot be read even for root.
TEST_F(DeadPanesTest, AnUnreadableDirectoryIsDeniedAndThePanesStay) {
    MakeFile("c/locked/secret.txt");
    MakeFile("c/here.txt");
    ASSERT_EQ(chmod((DriveRoot('C') / "locked").c_str(), 0300), 0);
    Start();
    // The file pane shows a directory with its backslash, the tree without.
    for (auto [container, id, name] :
         {std::tuple{State().fileContainer, kFileContainerId, "locked\\"},
          std::tuple{State().treeContainer, kTreeContainerId, "locked"}}) {
        size_t shownBefore = pm::ShownMessageBoxes().size();
        Enter(container, id, name);
        ExpectSourceShownAt("C:\\", "here.txt");
        EXPECT_EQ(ErrorBoxes(shownBefore), std::vector<std::string>{"Access Denied!"});
    }
    chmod((DriveRoot('C') / "locked").c_str(), 0755);
}

TEST_F(DeadPanesTest, ADriveMappedToAFileOrAMissingPathIsNotReady) {
    MakeFile("d-as-file", "not a directory");
    for (const char* root : {"d-as-file", "no/such/dir"}) {
        SetDriveOptions("", "");
        setenv("BREVANTO_DRIVES",
               ("C=" + DriveRoot('C').string() + ";D=" + (DriveRoot('C') / ".." / root).string())
                   .c_str(),
               1);
        dos::ReloadDriveMap();
        PutProfileString("DSource", "D:\\");
        Start();
        WaitForTheFileList();
        EXPECT_EQ(State().sourceDrive, 3u) << root << ": start-up falls back to the start drive";
        EXPECT_EQ(Text(State().fileTitle), "C:\\") << root;
        Close();
    }
}

}  // namespace
