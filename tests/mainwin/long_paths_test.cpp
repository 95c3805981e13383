// Entries whose drive-relative path is longer than a path buffer holds: they
// are listed in the file list and the tree and counted in the totals, and
// every attempt to act on one is refused with the program's message.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "panels/status_lines.h"
#include "pm/msgbox/msgbox_test_hooks.h"

namespace {

constexpr USHORT kTreeContainerId = 202;
constexpr USHORT kFileContainerId = 302;
const char* const kTooLongText = "Path/Filename Exceeded Maximum Length!";

// A source directory of 247 characters below the root; a 20-character name
// in it makes a path of 268.
class LongPathsTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        std::string host = "c/" + deep_.substr(1);
        std::replace(host.begin(), host.end(), '\\', '/');
        MakeFile(host + "/" + longFile_, "1234567");
        MakeDirectory(host + "/" + longDirectory_);
        MakeFile(host + "/ok.txt", "12");
        PutProfileString("DSource", "C:" + deep_);
        Start();
        ASSERT_EQ(State().sourcePath, "C:" + deep_);
    }

    // The first record shown as `name` anywhere in the tree.
    PRECORDCORE FindInTree(PRECORDCORE parent, const std::string& name) const {
        USHORT first = parent ? CMA_FIRSTCHILD : CMA_FIRST;
        for (auto* record = Query(parent, first); record; record = Query(record, CMA_NEXT)) {
            if (name == AsFileRecord(record)->displayName)
                return record;
            if (PRECORDCORE found = FindInTree(record, name))
                return found;
        }
        return nullptr;
    }
    PRECORDCORE Query(PRECORDCORE from, USHORT relation) const {
        return static_cast<PRECORDCORE>(
            PVOIDFROMMR(Send(State().treeContainer, CM_QUERYRECORD, MPFROMP(from),
                             MPFROM2SHORT(relation, CMA_ITEMORDER))));
    }

    // Enter on a record of a pane, as the container reports it.
    void Enter(USHORT containerId, HWND container, PRECORDCORE record) {
        ASSERT_NE(record, nullptr);
        // Enter acts on the record with the cursor, as the key does.
        Send(container, CM_SETRECORDEMPHASIS, MPFROMP(record), MPFROM2SHORT(TRUE, CRA_CURSORED));
        NOTIFYRECORDENTER enter{container, TRUE, record};
        Send(State().client, WM_CONTROL, MPFROM2SHORT(containerId, CN_ENTER), MPFROMP(&enter));
        Idle();
    }

    int TooLongBoxes() const {
        int count = 0;
        for (const pm::MessageBoxRecord& box : pm::ShownMessageBoxes())
            count += box.title == "ERROR!" && box.text == kTooLongText;
        return count;
    }

    AppState& State() const { return const_cast<LongPathsTest*>(this)->AppTest::State(); }

    const std::string deep_ = "\\" + std::string(200, 'd') + "\\" + std::string(45, 'e');
    const std::string longFile_ = std::string(16, 'f') + ".txt";
    const std::string longDirectory_ = std::string(20, 'g');
};

TEST_F(LongPathsTest, AreListedCountedAndShownInTheTree) {
    AppState& state = State();
    std::vector<std::string> names = RecordNames(state.fileContainer);
    EXPECT_EQ(names,
              (std::vector<std::string>{"..\\", longDirectory_ + "\\", longFile_, "ok.txt"}));
    std::string line2 = Text(WinWindowFromID(state.frame, kStatusLine2Id));
    EXPECT_EQ(line2.rfind("Source: 4 File(s) using ", 0), 0u) << line2;
    EXPECT_NE(FindInTree(nullptr, longDirectory_), nullptr);
}

// Enter on the long file, on the long directory in either pane: each is one
// error box, and the panes stay where they are.
TEST_F(LongPathsTest, EnteringOneIsRefusedWithTheMessage) {
    AppState& state = State();
    pm::ResetMessageBoxHooks();
    pm::AnswerUnexpectedMessageBoxes(MBID_OK);
    Enter(kFileContainerId, state.fileContainer, &FindRecord(state.fileContainer, longFile_)->core);
    EXPECT_EQ(TooLongBoxes(), 1);
    Enter(kFileContainerId, state.fileContainer,
          &FindRecord(state.fileContainer, longDirectory_ + "\\")->core);
    EXPECT_EQ(TooLongBoxes(), 2);
    Enter(kTreeContainerId, state.treeContainer, FindInTree(nullptr, longDirectory_));
    EXPECT_EQ(TooLongBoxes(), 3);
    EXPECT_EQ(state.sourcePath, "C:" + deep_);
    EXPECT_EQ(RecordNames(state.fileContainer).size(), 4u);
}

// What the records carry cannot reach any file: the calls an operation makes
// with it fail with the error whose text the refusal shows.
TEST_F(LongPathsTest, TheirPathsReachNoFile) {
    AppState& state = State();
    for (const std::string& name : {longFile_, longDirectory_ + "\\"}) {
        std::string path = std::string("C:") + FindRecord(state.fileContainer, name)->fullPath;
        FILESTATUS3 status{};
        EXPECT_EQ(DosQueryPathInfo(path.c_str(), FIL_STANDARD, &status, sizeof status),
                  ERROR_FILENAME_EXCED_RANGE);
        EXPECT_EQ(DosDelete(path.c_str()), ERROR_FILENAME_EXCED_RANGE);
        EXPECT_EQ(DosDeleteDir(path.c_str()), ERROR_FILENAME_EXCED_RANGE);
    }
    EXPECT_EQ(RecordNames(state.fileContainer).size(), 4u);
}

}  // namespace
