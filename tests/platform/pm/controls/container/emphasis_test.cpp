// Emphasis: walks in item order, one cursor, single selection, notifications
// and the tree's expand and collapse.
#include <gtest/gtest.h>

#include "recording_host.h"

namespace cnrtest {
namespace {

class EmphasisTest : public ::testing::Test, public ContainerFixture {
  protected:
    void Set(PRECORDCORE record, ULONG emphasis, bool on = true) {
        EXPECT_EQ(LONGFROMMR(control().SetRecordEmphasis(record, on, emphasis)), TRUE);
    }
};

TEST_F(EmphasisTest, QueryWalksSelectedRecordsInItemOrderThroughTheTree) {
    auto roots = Add({"a", "b", "c"});
    auto kids = Add({"a1", "a2"}, roots[0]);
    auto grandkids = Add({"a2x"}, kids[1]);
    for (PRECORDCORE record : {roots[2], grandkids[0], roots[0], kids[0]}) {
        Set(record, CRA_SELECTED);
    }
    EXPECT_EQ(WithEmphasis(CRA_SELECTED), (std::vector<std::string>{"a", "a1", "a2x", "c"}));
    // Starting after a record continues from it.
    EXPECT_EQ(control().QueryRecordEmphasis(kids[0], CRA_SELECTED), grandkids[0]);
    EXPECT_EQ(control().QueryRecordEmphasis(roots[2], CRA_SELECTED), nullptr);
    // Both bits must be present.
    Set(kids[0], CRA_CURSORED);
    EXPECT_EQ(WithEmphasis(CRA_SELECTED | CRA_CURSORED), std::vector<std::string>{"a1"});
}

TEST_F(EmphasisTest, BitsSetDirectlyByTheOwnerAreFoundWithoutNotifications) {
    auto records = Add({"a", "b", "c"});
    records[0]->flRecordAttr |= CRA_SELECTED;
    records[2]->flRecordAttr |= CRA_SELECTED;
    EXPECT_TRUE(control().InvalidateRecord(nullptr, 0, CMA_NOREPOSITION));
    EXPECT_EQ(WithEmphasis(CRA_SELECTED), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(EmphasisTest, TheCursorIsOnOneRecordAndEveryChangeIsNotified) {
    auto records = Add({"a", "b"});
    Set(records[0], CRA_CURSORED);
    Set(records[1], CRA_CURSORED);
    Set(records[1], CRA_SELECTED);
    Set(records[1], CRA_SELECTED);  // no change, no notification
    Set(records[1], CRA_INUSE);
    EXPECT_EQ(host.notices, (std::vector<Notice>{
                                {CN_EMPHASIS, records[0], CRA_CURSORED},
                                {CN_EMPHASIS, records[0], CRA_CURSORED},
                                {CN_EMPHASIS, records[1], CRA_CURSORED},
                                {CN_EMPHASIS, records[1], CRA_SELECTED},
                                {CN_EMPHASIS, records[1], CRA_INUSE},
                            }));
    EXPECT_EQ(WithEmphasis(CRA_CURSORED), std::vector<std::string>{"b"});
    EXPECT_EQ(records[0]->flRecordAttr & CRA_CURSORED, 0u);
}

TEST_F(EmphasisTest, SingleSelectionKeepsOneSelectedRecord) {
    ContainerFixture single(CCS_SINGLESEL);
    auto records = single.Add({"a", "b", "c"});
    single.control().SetRecordEmphasis(records[0], TRUE, CRA_SELECTED);
    single.control().SetRecordEmphasis(records[2], TRUE, CRA_SELECTED);
    EXPECT_EQ(single.WithEmphasis(CRA_SELECTED), std::vector<std::string>{"c"});

    auto multiple = Add({"x", "y"});
    Set(multiple[0], CRA_SELECTED);
    Set(multiple[1], CRA_SELECTED);
    EXPECT_EQ(WithEmphasis(CRA_SELECTED), (std::vector<std::string>{"x", "y"}));
}

TEST_F(EmphasisTest, RequestsForForeignRecordsFailAndSourceEmphasisMayNameNoRecord) {
    TestRecord foreign{};
    EXPECT_EQ(LONGFROMMR(control().SetRecordEmphasis(&foreign.core, TRUE, CRA_SELECTED)), FALSE);
    EXPECT_EQ(LONGFROMMR(control().SetRecordEmphasis(nullptr, TRUE, CRA_SELECTED)), FALSE);
    EXPECT_EQ(LONGFROMMR(control().SetRecordEmphasis(nullptr, TRUE, CRA_SOURCE)), TRUE);
    EXPECT_TRUE(control().SourceEmphasis());
}

TEST_F(EmphasisTest, RemovingTheCursoredRecordLeavesNoCursor) {
    auto records = Add({"a", "b"});
    Set(records[1], CRA_CURSORED);
    PRECORDCORE remove[] = {records[1]};
    control().RemoveRecord(remove, 1, CMA_FREE);
    EXPECT_EQ(control().QueryRecordEmphasis(reinterpret_cast<PRECORDCORE>(CMA_FIRST), CRA_CURSORED),
              nullptr);
    EXPECT_EQ(control().Cursor(), nullptr);
}

TEST_F(EmphasisTest, ExpandAndCollapseNotifyTheOwnerBeforeReturningWithTheNewState) {
    SetView(CV_TREE | CV_ICON | CA_TREELINE);
    auto roots = Add({"a", "b"});
    auto kids = Add({"a1", "a2"}, roots[0]);
    ULONG seenAttributes = 0;
    host.duringNotify = [&](USHORT code) {
        if (code == CN_EXPANDTREE || code == CN_COLLAPSETREE) {
            seenAttributes = roots[0]->flRecordAttr;
        }
    };
    EXPECT_EQ(LONGFROMMR(control().ExpandTree(roots[0])), TRUE);
    EXPECT_EQ(seenAttributes & (CRA_EXPANDED | CRA_COLLAPSED), CRA_EXPANDED);
    Set(kids[1], CRA_CURSORED);
    host.notices.clear();

    EXPECT_EQ(LONGFROMMR(control().CollapseTree(roots[0])), TRUE);
    EXPECT_EQ(seenAttributes & (CRA_EXPANDED | CRA_COLLAPSED), CRA_COLLAPSED);
    // The cursor leaves the closed branch for the record closed, before the collapse notice.
    EXPECT_EQ(host.notices, (std::vector<Notice>{
                                {CN_EMPHASIS, kids[1], CRA_CURSORED},
                                {CN_EMPHASIS, roots[0], CRA_CURSORED},
                                {CN_COLLAPSETREE, roots[0], 0},
                            }));
    host.notices.clear();
    EXPECT_EQ(LONGFROMMR(control().CollapseTree(roots[0])), TRUE);  // already closed
    EXPECT_TRUE(host.notices.empty());
    TestRecord foreign{};
    EXPECT_EQ(LONGFROMMR(control().ExpandTree(&foreign.core)), FALSE);
}

// The owner may destroy the container in its handler; the control must not
// touch itself afterwards (the address sanitizer build catches a slip).
TEST_F(EmphasisTest, AnOwnerThatDestroysTheContainerInItsHandlerIsSafe) {
    auto records = Add({"a", "b"});
    control().SetRecordEmphasis(records[0], TRUE, CRA_CURSORED);
    DestroyDuringNotify(CN_EMPHASIS);
    auto& doomed = control();
    doomed.SetRecordEmphasis(records[1], TRUE, CRA_CURSORED);
    EXPECT_TRUE(host.destroyed);
    EXPECT_EQ(host.notices.size(), 2u);  // the first notice only, after the setup one
}

// A refill from inside the handler frees the records the rest of the report names.
TEST_F(EmphasisTest, AnOwnerThatFreesRecordsInItsHandlerEndsTheReport) {
    auto records = Add({"a", "b"});
    Set(records[0], CRA_CURSORED);
    host.notices.clear();
    bool refilled = false;
    host.duringNotify = [&](USHORT code) {
        if (code == CN_EMPHASIS && !refilled) {
            refilled = true;
            control().RemoveRecord(nullptr, 0, CMA_FREE);
        }
    };
    Set(records[1], CRA_CURSORED);  // two changes: a loses the cursor, b gets it
    EXPECT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(control().Cursor(), nullptr);
}

}  // namespace
}  // namespace cnrtest
