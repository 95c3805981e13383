// The texts a drag and a drop exchange: the directory an item comes from,
// where a drop on a pane lands, and the render-to name another running copy
// is given and reads back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mainwin/events_container.h"
#include "panels/drag_rules.h"
#include "panels/drop_request.h"

namespace {

constexpr ULONG kDriveC = 3;
constexpr ULONG kDriveD = 4;

FileRecord Record(const char* displayName, const char* fullPath, ULONG attributes = 0) {
    FileRecord record{};
    std::strcpy(record.displayName, displayName);
    std::strcpy(record.fullPath, fullPath);
    record.attributes = attributes;
    return record;
}

TEST(DragRulesTest, AnItemNamesTheDirectoryItComesFrom) {
    struct Case {
        FileRecord record;
        const char* containerName;
        const char* itemName;
    };
    const Case cases[] = {
        {Record("A.TXT", "\\DIR\\A.TXT"), "C:\\DIR\\", "A.TXT"},
        {Record("SUB\\", "\\DIR\\SUB", FILE_DIRECTORY), "C:\\DIR\\", "SUB"},
        {Record("SUB", "\\DIR\\SUB", FILE_DIRECTORY), "C:\\DIR\\", "SUB"},  // a tree record
        {Record("A.TXT", "\\A.TXT"), "C:\\", "A.TXT"},
        {Record("..\\", "\\DIR", FILE_DIRECTORY), "C:\\", ".."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.fullPath);
        EXPECT_EQ(DragContainerName(kDriveC, c.record), c.containerName);
        EXPECT_EQ(DragItemName(c.record), c.itemName);
    }
}

TEST(DragRulesTest, ADropOnAPaneLandsInADirectory) {
    FileRecord file = Record("A.TXT", "\\DIR\\A.TXT");
    FileRecord directory = Record("SUB\\", "\\DIR\\SUB", FILE_DIRECTORY);
    FileRecord treeRoot = Record("C:", "", FILE_DIRECTORY);
    struct Case {
        const char* what;
        USHORT containerId;
        const FileRecord* record;
        const char* sourcePath;
        const char* targetPath;
        const char* targetName;
    };
    const Case cases[] = {
        {"a file: its directory", kFileContainerId, &file, "C:\\DIR", "\\DIR", "A.TXT"},
        {"a directory", kFileContainerId, &directory, "C:\\DIR", "\\DIR\\SUB", "SUB\\"},
        {"the tree's root", kTreeContainerId, &treeRoot, "C:\\DIR", "", "C:"},
        {"empty file pane", kFileContainerId, nullptr, "C:\\DIR", "\\DIR", ""},
        {"empty file pane at a root", kFileContainerId, nullptr, "C:\\", "", ""},
        {"empty tree", kTreeContainerId, nullptr, "C:\\DIR", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DropPlace place = PlaceOfDrop(c.containerId, c.record, c.sourcePath);
        EXPECT_EQ(place.targetPath, c.targetPath);
        EXPECT_EQ(place.targetName, c.targetName);
    }
}

// The copy the entries come from reads back the directory the other copy
// named; a dot-directory is a directory like any other.
TEST(DragRulesTest, ARenderToNameRoundTrips) {
    struct Case {
        const char* targetPath;
        const char* renderTo;
    };
    const Case cases[] = {
        {"\\DIR\\SUB", "D:\\DIR\\SUB\\A.TXT"},
        {"", "D:\\A.TXT"},
        {"\\.config", "D:\\.config\\A.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.renderTo);
        EXPECT_EQ(RenderToName(kDriveD, c.targetPath, "A.TXT"), c.renderTo);
        RenderTarget target = TargetOfRenderName(c.renderTo);
        EXPECT_EQ(target.drive, kDriveD);
        EXPECT_EQ(target.targetPath, c.targetPath);
    }
    EXPECT_EQ(RenderToName(kDriveD, "\\.", "A.TXT"), "D:\\A.TXT");
    EXPECT_EQ(TargetOfRenderName("A.TXT").drive, 0u);
    EXPECT_EQ(TargetOfRenderName("1:\\A.TXT").drive, 0u);
}

TEST(DragRulesTest, OnlyCopyMoveAndTheDefaultAreTaken) {
    EXPECT_EQ(AcceptedOperation(DO_COPY), DO_COPY);
    EXPECT_EQ(AcceptedOperation(DO_MOVE), DO_MOVE);
    EXPECT_EQ(AcceptedOperation(DO_DEFAULT), DO_MOVE);
    EXPECT_EQ(AcceptedOperation(DO_UNKNOWN), 0);
    EXPECT_EQ(AcceptedOperation(DO_LINK), 0);
    EXPECT_EQ(RequestFlagOf(DO_COPY), kDropCopy);
    EXPECT_EQ(RequestFlagOf(DO_MOVE), kDropMove);
}

// Each item decides in turn; the last one's answer counts.
TEST(DragRulesTest, TheLastItemsAnswerCounts) {
    struct ItemSpec {
        const char* rmf;
        USHORT ops;
    };
    struct Case {
        const char* what;
        std::vector<ItemSpec> items;
        USHORT operation;
        USHORT answer;
    };
    const Case cases[] = {
        {"our format", {{"<DRM_OS2FILE,DRF_UNKNOWN>", DO_COPYABLE}}, DO_COPY, DOR_DROP},
        {"another format", {{"<DRM_PRINT,DRF_UNKNOWN>", DO_COPYABLE}}, DO_COPY, DOR_NEVERDROP},
        {"not movable", {{"<DRM_OS2FILE,DRF_UNKNOWN>", DO_COPYABLE}}, DO_MOVE, DOR_NODROPOP},
        {"last one counts",
         {{"<DRM_PRINT,DRF_UNKNOWN>", DO_MOVEABLE}, {"<DRM_OS2FILE,DRF_UNKNOWN>", DO_MOVEABLE}},
         DO_MOVE,
         DOR_DROP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PDRAGINFO info = DrgAllocDraginfo(static_cast<ULONG>(c.items.size()));
        for (ULONG i = 0; i < c.items.size(); ++i) {
            DRAGITEM item{};
            item.hstrRMF = DrgAddStrHandle(c.items[i].rmf);
            item.fsSupportedOps = c.items[i].ops;
            DrgSetDragitem(info, &item, sizeof item, i);
        }
        MRESULT answer = ItemsAnswer(info, c.operation);
        EXPECT_EQ(SHORT1FROMMR(answer), c.answer);
        EXPECT_EQ(SHORT2FROMMR(answer), c.operation);
        DrgDeleteDraginfoStrHandles(info);
        DrgFreeDraginfo(info);
    }
}

}  // namespace
