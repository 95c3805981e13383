// Records: allocation, insertion, removal, the tree links, sorting, columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "recording_host.h"

namespace cnrtest {
namespace {

PRECORDCORE Order(ULONG cma) {
    return reinterpret_cast<PRECORDCORE>(static_cast<std::uintptr_t>(cma));
}
bool IsFailure(MRESULT result) {
    return result == reinterpret_cast<MRESULT>(static_cast<std::intptr_t>(-1));
}

class RecordsTest : public ::testing::Test, public ContainerFixture {
  protected:
    // Names of the records at one level, first to last through CMA_NEXT.
    std::vector<std::string> Level(PRECORDCORE parent) {
        std::vector<std::string> names;
        auto record = static_cast<PRECORDCORE>(
            parent ? control().QueryRecord(parent, CMA_FIRSTCHILD, CMA_ITEMORDER)
                   : control().QueryRecord(nullptr, CMA_FIRST, CMA_ITEMORDER));
        for (; record; record = static_cast<PRECORDCORE>(
                           control().QueryRecord(record, CMA_NEXT, CMA_ITEMORDER))) {
            names.push_back(NameOf(record));
        }
        return names;
    }
    ULONG RecordCount() {
        CNRINFO info{};
        control().QueryCnrInfo(&info, sizeof info);
        return info.cRecords;
    }
};

TEST_F(RecordsTest, AllocationIsZeroedChainedAndKeepsTheCallersBytes) {
    auto first = static_cast<PRECORDCORE>(control().AllocRecord(kExtraBytes, 3));
    ASSERT_NE(first, nullptr);
    int count = 0;
    for (PRECORDCORE record = first; record; record = record->preccNextRecord) {
        EXPECT_EQ(record->cb, sizeof(RECORDCORE));
        EXPECT_EQ(record->flRecordAttr, 0u);
        TestRecord* test = AsTest(record);
        EXPECT_EQ(test->size, 0u);
        EXPECT_EQ(test->name[0], '\0');
        std::memset(test->name, 'x', sizeof test->name);  // caller bytes are writable
        ++count;
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(control().AllocRecord(kExtraBytes, 0), nullptr);
    std::vector<PRECORDCORE> loose;
    for (PRECORDCORE record = first; record; record = record->preccNextRecord) {
        loose.push_back(record);
    }
    EXPECT_EQ(LONGFROMMR(control().FreeRecord(loose.data(), 3)), TRUE);
}

TEST_F(RecordsTest, InsertionTakesTheWholeChainAtTheEndFirstOrAfterARecord) {
    Add({"b", "c"});
    auto first = static_cast<PRECORDCORE>(control().AllocRecord(kExtraBytes, 2));
    std::strcpy(AsTest(first)->name, "a1");
    std::strcpy(AsTest(first->preccNextRecord)->name, "a2");
    RECORDINSERT atFront{sizeof(RECORDINSERT), Order(CMA_FIRST), nullptr, FALSE, CMA_TOP, 2};
    EXPECT_EQ(LONGFROMMR(control().InsertRecord(first, &atFront)), 4u);
    EXPECT_EQ(Level(nullptr), (std::vector<std::string>{"a1", "a2", "b", "c"}));

    auto after = static_cast<PRECORDCORE>(control().AllocRecord(kExtraBytes, 1));
    std::strcpy(AsTest(after)->name, "b2");
    auto b = static_cast<PRECORDCORE>(
        control().QueryRecord(first->preccNextRecord, CMA_NEXT, CMA_ITEMORDER));
    RECORDINSERT behindB{sizeof(RECORDINSERT), b, nullptr, FALSE, CMA_TOP, 1};
    EXPECT_EQ(LONGFROMMR(control().InsertRecord(after, &behindB)), 5u);
    EXPECT_EQ(Level(nullptr), (std::vector<std::string>{"a1", "a2", "b", "b2", "c"}));
}

TEST_F(RecordsTest, InvalidInsertionsChangeNothing) {
    auto records = Add({"a"});
    RECORDINSERT again{sizeof(RECORDINSERT), Order(CMA_END), nullptr, FALSE, CMA_TOP, 1};
    EXPECT_EQ(LONGFROMMR(control().InsertRecord(records[0], &again)), 0u);  // already inserted

    auto loose = static_cast<PRECORDCORE>(control().AllocRecord(kExtraBytes, 2));
    RECORDINSERT tooMany{sizeof(RECORDINSERT), Order(CMA_END), nullptr, FALSE, CMA_TOP, 3};
    EXPECT_EQ(LONGFROMMR(control().InsertRecord(loose, &tooMany)), 0u);  // chain ends early
    RECORDINSERT underLoose{
        sizeof(RECORDINSERT), Order(CMA_END), loose->preccNextRecord, FALSE, CMA_TOP, 1};
    EXPECT_EQ(LONGFROMMR(control().InsertRecord(loose, &underLoose)), 0u);  // parent not inserted
    TestRecord foreign{};
    RECORDINSERT one{sizeof(RECORDINSERT), Order(CMA_END), nullptr, FALSE, CMA_TOP, 1};
    EXPECT_EQ(LONGFROMMR(control().InsertRecord(&foreign.core, &one)), 0u);
    EXPECT_EQ(Level(nullptr), std::vector<std::string>{"a"});
    // Still loose, so both can be inserted now.
    RECORDINSERT two{sizeof(RECORDINSERT), Order(CMA_END), nullptr, FALSE, CMA_TOP, 2};
    EXPECT_EQ(LONGFROMMR(control().InsertRecord(loose, &two)), 3u);
}

TEST_F(RecordsTest, TreeRelationsFollowTheLinks) {
    auto roots = Add({"r1", "r2"});
    auto kids = Add({"k1", "k2", "k3"}, roots[0]);
    auto grandkids = Add({"g1"}, kids[1]);
    EXPECT_EQ(Level(roots[0]), (std::vector<std::string>{"k1", "k2", "k3"}));
    EXPECT_EQ(control().QueryRecord(kids[1], CMA_PARENT, CMA_ITEMORDER), roots[0]);
    EXPECT_EQ(control().QueryRecord(roots[0], CMA_LASTCHILD, CMA_ITEMORDER), kids[2]);
    EXPECT_EQ(control().QueryRecord(kids[0], CMA_PREV, CMA_ITEMORDER), nullptr);
    EXPECT_EQ(control().QueryRecord(nullptr, CMA_LAST, CMA_ITEMORDER), roots[1]);
    EXPECT_EQ(control().QueryRecord(roots[1], CMA_FIRSTCHILD, CMA_ITEMORDER), nullptr);
    EXPECT_EQ(control().QueryRecord(grandkids[0], CMA_PARENT, CMA_ITEMORDER), kids[1]);
    EXPECT_EQ(RecordCount(), 6u);

    auto loose = static_cast<PRECORDCORE>(control().AllocRecord(kExtraBytes, 1));
    EXPECT_TRUE(IsFailure(control().QueryRecord(loose, CMA_NEXT, CMA_ITEMORDER)));
    PRECORDCORE array[] = {loose};
    control().FreeRecord(array, 1);
}

// A walk's last record is remembered to speed up the next step; once freed,
// its address must be refused like any other stranger.
TEST_F(RecordsTest, AFreedRecordJustWalkedToIsRefused) {
    auto records = Add({"a", "b"});
    ASSERT_EQ(control().QueryRecord(records[0], CMA_NEXT, CMA_ITEMORDER), records[1]);
    PRECORDCORE remove[] = {records[1]};
    EXPECT_EQ(LONGFROMMR(control().RemoveRecord(remove, 1, CMA_FREE)), 1u);
    EXPECT_TRUE(IsFailure(control().QueryRecord(records[1], CMA_PREV, CMA_ITEMORDER)));
    EXPECT_TRUE(IsFailure(control().QueryRecordEmphasis(records[1], CRA_SELECTED)));
}

TEST_F(RecordsTest, RemovalWithoutFreeKeepsRecordsForReinsertion) {
    auto records = Add({"a", "b", "c"});
    auto kids = Add({"b1", "b2"}, records[1]);
    PRECORDCORE remove[] = {records[1]};
    EXPECT_EQ(LONGFROMMR(control().RemoveRecord(remove, 1, CMA_INVALIDATE)), 2u);
    EXPECT_EQ(Level(nullptr), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(NameOf(records[1]), "b");  // still readable: not freed
    EXPECT_TRUE(IsFailure(control().QueryRecord(kids[0], CMA_NEXT, CMA_ITEMORDER)));

    RECORDINSERT back{sizeof(RECORDINSERT), Order(CMA_FIRST), nullptr, FALSE, CMA_TOP, 1};
    EXPECT_EQ(LONGFROMMR(control().InsertRecord(records[1], &back)), 3u);
    EXPECT_EQ(Level(nullptr), (std::vector<std::string>{"b", "a", "c"}));
    // The children left with their parent and were kept as loose records.
    PRECORDCORE both[] = {kids[0], kids[1]};
    EXPECT_EQ(LONGFROMMR(control().FreeRecord(both, 2)), TRUE);
}

TEST_F(RecordsTest, RemovalWithFreeReleasesParentsChildrenAndDuplicates) {
    auto records = Add({"a", "b", "c"});
    auto kids = Add({"a1", "a2"}, records[0]);
    // A child named after its own parent, and a record named twice: each goes once.
    PRECORDCORE remove[] = {records[0], kids[1], records[2], records[2]};
    EXPECT_EQ(LONGFROMMR(control().RemoveRecord(remove, 4, CMA_FREE)), 1u);
    EXPECT_EQ(Level(nullptr), std::vector<std::string>{"b"});
    EXPECT_EQ(RecordCount(), 1u);
}

TEST_F(RecordsTest, RemovalOfANonInsertedRecordFailsAndRemovesNothing) {
    auto records = Add({"a", "b"});
    auto loose = static_cast<PRECORDCORE>(control().AllocRecord(kExtraBytes, 1));
    PRECORDCORE remove[] = {records[0], loose};
    EXPECT_TRUE(IsFailure(control().RemoveRecord(remove, 2, CMA_FREE)));
    EXPECT_EQ(Level(nullptr), (std::vector<std::string>{"a", "b"}));
    PRECORDCORE inserted[] = {records[0]};
    EXPECT_EQ(LONGFROMMR(control().FreeRecord(inserted, 1)), FALSE);
    EXPECT_TRUE(IsFailure(control().RemoveRecord(nullptr, 2, CMA_FREE)));  // no array
    EXPECT_EQ(LONGFROMMR(control().InvalidateRecord(nullptr, 2, CMA_NOREPOSITION)), FALSE);
    EXPECT_TRUE(IsFailure(control().RemoveDetailFieldInfo(nullptr, 1, CMA_FREE)));
    EXPECT_EQ(LONGFROMMR(control().RemoveRecord(nullptr, 0, CMA_FREE)), 0u);  // all
    PRECORDCORE looseArray[] = {loose};
    EXPECT_EQ(LONGFROMMR(control().FreeRecord(looseArray, 1)), TRUE);
}

SHORT BySize(PRECORDCORE a, PRECORDCORE b, PVOID user) {
    const int direction = *static_cast<int*>(user);
    const ULONGLONG left = AsTest(a)->size;
    const ULONGLONG right = AsTest(b)->size;
    return static_cast<SHORT>(left == right ? 0 : (left < right ? -direction : direction));
}

// Equal keys keep their insertion order (a stable sort), at every level.
TEST_F(RecordsTest, SortKeepsEqualKeysInOrderAndSortsEveryLevel) {
    std::vector<PRECORDCORE> records = Add({"p", "q", "r", "s", "t"});
    const ULONGLONG sizes[] = {5, 1, 5, 1, 3};
    for (int i = 0; i < 5; ++i) {
        AsTest(records[i])->size = sizes[i];
    }
    auto kids = Add({"k1", "k2"}, records[0]);
    AsTest(kids[0])->size = 9;
    AsTest(kids[1])->size = 2;
    int ascending = 1;
    EXPECT_EQ(LONGFROMMR(control().SortRecord(BySize, &ascending)), TRUE);
    EXPECT_EQ(Level(nullptr), (std::vector<std::string>{"q", "s", "t", "p", "r"}));
    EXPECT_EQ(Level(records[0]), (std::vector<std::string>{"k2", "k1"}));
    int descending = -1;
    control().SortRecord(BySize, &descending);
    EXPECT_EQ(Level(nullptr), (std::vector<std::string>{"p", "r", "t", "q", "s"}));
}

TEST(FieldColumnsTest, ColumnsInsertInOrderAndShowStringsAnd32And64BitNumbers) {
    RecordingHost host;
    container::ContainerControl control(host, CCS_MULTIPLESEL);
    auto first = static_cast<PFIELDINFO>(control.AllocDetailFieldInfo(3));
    ASSERT_NE(first, nullptr);
    PFIELDINFO name = first;
    PFIELDINFO size = first->pNextFieldInfo;
    PFIELDINFO small = size->pNextFieldInfo;
    name->flData = CFA_STRING;
    name->offStruct = offsetof(RECORDCORE, pszText);
    size->flData = CFA_ULONGLONG | CFA_RIGHT;
    size->offStruct = offsetof(TestRecord, size);
    small->flData = CFA_ULONG;
    small->offStruct = offsetof(RECORDCORE, flRecordAttr);

    FIELDINFOINSERT last{sizeof(FIELDINFOINSERT), reinterpret_cast<PFIELDINFO>(CMA_END), TRUE, 2};
    EXPECT_EQ(LONGFROMMR(control.InsertDetailFieldInfo(size, &last)), 2u);  // size, small
    name->pNextFieldInfo = nullptr;
    FIELDINFOINSERT front{sizeof(FIELDINFOINSERT), reinterpret_cast<PFIELDINFO>(CMA_FIRST), TRUE,
                          1};
    EXPECT_EQ(LONGFROMMR(control.InsertDetailFieldInfo(name, &front)), 3u);
    EXPECT_EQ(control.QueryDetailFieldInfo(nullptr, CMA_FIRST), name);
    EXPECT_EQ(control.QueryDetailFieldInfo(name, CMA_NEXT), size);
    EXPECT_EQ(name->pNextFieldInfo, size);

    TestRecord record{};
    char text[] = "README";
    record.core.pszText = text;
    record.core.flRecordAttr = 0x81;
    record.size = 5'000'000'000ULL;  // past 4 GiB
    container::NumberDigits digits;
    EXPECT_EQ(container::FieldColumns::DataText(*name, &record.core, digits), "README");
    EXPECT_EQ(container::FieldColumns::DataText(*size, &record.core, digits), "5000000000");
    EXPECT_EQ(container::FieldColumns::DataText(*small, &record.core, digits), "129");

    PFIELDINFO one[] = {size};
    EXPECT_EQ(LONGFROMMR(control.RemoveDetailFieldInfo(one, 1, CMA_FREE)), 2u);
    EXPECT_EQ(name->pNextFieldInfo, small);
    EXPECT_EQ(LONGFROMMR(control.RemoveDetailFieldInfo(nullptr, 0, CMA_FREE | CMA_INVALIDATE)), 0u);
    CNRINFO info{};
    control.QueryCnrInfo(&info, sizeof info);
    EXPECT_EQ(info.cFields, 0u);
}

}  // namespace
}  // namespace cnrtest
