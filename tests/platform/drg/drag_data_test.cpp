// The drag services' data within one process: string handles, rendering
// mechanism and format checks, drag information blocks and their lifetime
// across a drop, transfer blocks and the transfer message.
#include <gtest/gtest.h>

#include <os2.h>

#include <string>
#include <thread>

#include "drg/drag_blocks.h"

namespace {

std::string NameOf(HSTR hstr, ULONG cb = 261) {
    std::string buffer(cb, '\x7f');
    ULONG copied = DrgQueryStrName(hstr, cb, buffer.data());
    EXPECT_EQ(buffer[copied], '\0');
    return buffer.substr(0, copied);
}

TEST(DragStrings, SameTextSharesOneCountedHandle) {
    HSTR first = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
    HSTR second = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
    HSTR other = DrgAddStrHandle("C:\\DIR\\");
    EXPECT_NE(first, NULLHANDLE);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);

    EXPECT_TRUE(DrgDeleteStrHandle(first));
    EXPECT_EQ(NameOf(first), "<DRM_OS2FILE,DRF_UNKNOWN>") << "one use is left";
    EXPECT_TRUE(DrgDeleteStrHandle(first));
    EXPECT_EQ(NameOf(first), "");
    EXPECT_FALSE(DrgDeleteStrHandle(first));
    EXPECT_TRUE(DrgDeleteStrHandle(other));
}

TEST(DragStrings, QueryCopiesWhatFitsAndAlwaysTerminates) {
    HSTR hstr = DrgAddStrHandle("C:\\DIR\\");
    EXPECT_EQ(NameOf(hstr), "C:\\DIR\\");
    EXPECT_EQ(NameOf(hstr, 4), "C:\\");
    EXPECT_EQ(NameOf(hstr, 1), "");
    EXPECT_EQ(DrgQueryStrName(hstr, 0, nullptr), 0u);
    EXPECT_EQ(DrgAddStrHandle(nullptr), NULLHANDLE);
    EXPECT_EQ(NameOf(NULLHANDLE), "");
    DrgDeleteStrHandle(hstr);
}

struct RmfCase {
    const char* rmf;
    const char* mechanism;
    const char* format;
    bool offered;
};

void PrintTo(const RmfCase& c, std::ostream* out) {
    *out << '"' << c.rmf << "\" " << (c.mechanism ? c.mechanism : "any") << ", "
         << (c.format ? c.format : "any");
}

class VerifyRmf : public testing::TestWithParam<RmfCase> {};

TEST_P(VerifyRmf, AnswersWhetherTheItemOffersIt) {
    const RmfCase& c = GetParam();
    DRAGITEM item{};
    item.hstrRMF = DrgAddStrHandle(c.rmf);
    EXPECT_EQ(DrgVerifyRMF(&item, c.mechanism, c.format) != FALSE, c.offered)
        << c.rmf << " / " << (c.mechanism ? c.mechanism : "any") << ", "
        << (c.format ? c.format : "any");
    DrgDeleteStrHandle(item.hstrRMF);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyRmf,
    testing::Values(
        RmfCase{"<DRM_OS2FILE, DRF_UNKNOWN>", "DRM_OS2FILE", "DRF_UNKNOWN", true},
        RmfCase{"<DRM_OS2FILE,DRF_UNKNOWN>", "DRM_OS2FILE", "DRF_UNKNOWN", true},
        RmfCase{"<DRM_OS2FILE, DRF_UNKNOWN>", "DRM_OS2FILE", "DRF_TEXT", false},
        RmfCase{"<DRM_OS2FILE, DRF_UNKNOWN>", "DRM_PRINT", "DRF_UNKNOWN", false},
        RmfCase{"<DRM_OS2FILE, DRF_UNKNOWN>", "DRM_OS2FILE", nullptr, true},
        RmfCase{"<DRM_OS2FILE, DRF_UNKNOWN>", nullptr, "DRF_UNKNOWN", true},
        RmfCase{"<DRM_PRINT,DRF_UNKNOWN>,<DRM_OS2FILE,DRF_TEXT>", "DRM_OS2FILE", "DRF_TEXT", true},
        RmfCase{"<DRM_PRINT,DRF_UNKNOWN>,<DRM_OS2FILE,DRF_TEXT>", "DRM_PRINT", "DRF_TEXT", false},
        RmfCase{"(DRM_OS2FILE,DRM_PRINT)x(DRF_TEXT,DRF_UNKNOWN)", "DRM_PRINT", "DRF_UNKNOWN", true},
        RmfCase{"(DRM_OS2FILE, DRM_PRINT) x (DRF_TEXT)", "DRM_OS2FILE", "DRF_TEXT", true},
        RmfCase{"(DRM_OS2FILE,DRM_PRINT)x(DRF_TEXT)", "DRM_DISCARD", "DRF_TEXT", false},
        RmfCase{"<DRM_DISCARD,DRF_UNKNOWN>,(DRM_OS2FILE)x(DRF_TEXT,DRF_UNKNOWN)", "DRM_OS2FILE",
                "DRF_UNKNOWN", true},
        RmfCase{"DRM_OS2FILE", "DRM_OS2FILE", nullptr, false},
        RmfCase{"<DRM_OS2FILE, DRF_UNKNOWN", "DRM_OS2FILE", "DRF_UNKNOWN", false},
        RmfCase{"", nullptr, nullptr, false},
        RmfCase{"<drm_os2file,drf_unknown>", "DRM_OS2FILE", "DRF_UNKNOWN", false}));

TEST(VerifyRmfItem, NoItemOffersNothing) {
    EXPECT_FALSE(DrgVerifyRMF(nullptr, "DRM_OS2FILE", "DRF_UNKNOWN"));
    DRAGITEM unknownHandle{};
    EXPECT_FALSE(DrgVerifyRMF(&unknownHandle, nullptr, nullptr));
}

DRAGITEM MakeItem(HWND hwnd, ULONG id, const char* name) {
    DRAGITEM item{};
    item.hwndItem = hwnd;
    item.ulItemID = id;
    item.hstrType = DrgAddStrHandle("Unknown");
    item.hstrRMF = DrgAddStrHandle("<DRM_OS2FILE,DRF_UNKNOWN>");
    item.hstrContainerName = DrgAddStrHandle("C:\\DIR\\");
    item.hstrSourceName = DrgAddStrHandle(name);
    item.hstrTargetName = DrgAddStrHandle(name);
    item.fsSupportedOps = DO_COPYABLE | DO_MOVEABLE;
    return item;
}

TEST(DragInfo, HoldsItsItemsAfterTheHeader) {
    PDRAGINFO info = DrgAllocDraginfo(3);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->cditem, 3);
    EXPECT_EQ(info->cbDragitem, sizeof(DRAGITEM));
    EXPECT_EQ(info->cbDraginfo, sizeof(DRAGINFO) + 3 * sizeof(DRAGITEM));
    EXPECT_EQ(DrgQueryDragitemCount(info), 3u);

    DRAGITEM item = MakeItem(42, 1, "b.txt");
    EXPECT_TRUE(DrgSetDragitem(info, &item, sizeof item, 1));
    PDRAGITEM stored = DrgQueryDragitemPtr(info, 1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored, DrgQueryDragitemPtr(info, 0) + 1);
    EXPECT_EQ(stored->hwndItem, 42u);
    EXPECT_EQ(NameOf(stored->hstrSourceName), "b.txt");

    EXPECT_FALSE(DrgSetDragitem(info, &item, sizeof item, 3));
    EXPECT_FALSE(DrgSetDragitem(info, &item, sizeof item - 1, 0));
    EXPECT_EQ(DrgQueryDragitemPtr(info, 3), nullptr);

    EXPECT_TRUE(DrgDeleteDraginfoStrHandles(info));
    EXPECT_EQ(NameOf(item.hstrSourceName), "");
    EXPECT_TRUE(DrgFreeDraginfo(info));
    EXPECT_EQ(DrgAllocDraginfo(0), nullptr);
}

TEST(DragInfo, TargetAccessDuringTheDragDoesNotEndTheSourcesHold) {
    PDRAGINFO info = DrgAllocDraginfo(1);
    for (int overs = 0; overs < 3; ++overs) {
        ASSERT_TRUE(DrgAccessDraginfo(info));
        ASSERT_TRUE(DrgFreeDraginfo(info));
    }
    EXPECT_TRUE(drg::IsDragInfo(info));
    EXPECT_TRUE(DrgFreeDraginfo(info));
    EXPECT_FALSE(drg::IsDragInfo(info));
    EXPECT_FALSE(DrgFreeDraginfo(info)) << "freed twice";
    EXPECT_FALSE(DrgAccessDraginfo(info));
    EXPECT_EQ(DrgQueryDragitemCount(info), 0u);
}

// A drop target may take the block up on another thread after the source has
// already freed it, as the object window does.
TEST(DragInfo, DroppedBlockOutlivesTheSourceUntilTheTargetFreesIt) {
    PDRAGINFO sourceFirst = DrgAllocDraginfo(1);
    drg::HandToDropTarget(sourceFirst);
    EXPECT_TRUE(DrgFreeDraginfo(sourceFirst));
    EXPECT_TRUE(drg::IsDragInfo(sourceFirst));
    std::thread target([&] {
        EXPECT_TRUE(DrgAccessDraginfo(sourceFirst));
        EXPECT_EQ(DrgQueryDragitemCount(sourceFirst), 1u);
        EXPECT_TRUE(DrgFreeDraginfo(sourceFirst));
    });
    target.join();
    EXPECT_FALSE(drg::IsDragInfo(sourceFirst));

    PDRAGINFO targetFirst = DrgAllocDraginfo(1);
    drg::HandToDropTarget(targetFirst);
    EXPECT_TRUE(DrgAccessDraginfo(targetFirst));
    EXPECT_TRUE(DrgFreeDraginfo(targetFirst));
    EXPECT_TRUE(drg::IsDragInfo(targetFirst));
    EXPECT_TRUE(DrgFreeDraginfo(targetFirst));
    EXPECT_FALSE(drg::IsDragInfo(targetFirst));
}

TEST(DragInfo, BlockOwningItsStringsDeletesThemOnce) {
    PDRAGINFO info = DrgAllocDraginfo(1);
    DRAGITEM item = MakeItem(1, 0, "owned.txt");
    DrgSetDragitem(info, &item, sizeof item, 0);
    drg::OwnItemStrings(info);
    HSTR kept = DrgAddStrHandle("owned.txt");  // a second use, by someone else
    DrgFreeDraginfo(info);
    EXPECT_EQ(NameOf(kept), "owned.txt");
    DrgDeleteStrHandle(kept);
    EXPECT_EQ(NameOf(kept), "");
}

MRESULT EXPENTRY RenderProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == DM_RENDER) {
        auto* transfer = static_cast<PDRAGTRANSFER>(PVOIDFROMMP(mp1));
        return MRFROMLONG(transfer->usOperation == DO_COPY &&
                          NameOf(transfer->hstrRenderToName) == "D:\\TARGET\\b.txt");
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST(DragTransfer, RenderReachesAWindowOfAnotherThreadAndAnswers) {
    PDRAGTRANSFER transfers = DrgAllocDragtransfer(2);
    ASSERT_NE(transfers, nullptr);
    EXPECT_EQ(transfers[1].cb, sizeof(DRAGTRANSFER));
    transfers[0].usOperation = DO_COPY;
    transfers[0].hstrRenderToName = DrgAddStrHandle("D:\\TARGET\\b.txt");

    HWND source = NULLHANDLE;
    std::atomic<bool> ready = false;
    std::atomic<bool> stop = false;
    std::thread owner([&] {
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        WinRegisterClass(hab, "RenderTestSource", RenderProc, 0, 4);
        source = WinCreateWindow(HWND_OBJECT, "RenderTestSource", "", 0, 0, 0, 0, 0, NULLHANDLE,
                                 HWND_TOP, 1, nullptr, nullptr);
        ready = true;
        ready.notify_all();
        QMSG qmsg;
        while (!stop && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) {
            WinDispatchMsg(hab, &qmsg);
        }
        WinDestroyWindow(source);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    });
    ready.wait(false);
    EXPECT_EQ(LONGFROMMR(DrgSendTransferMsg(source, DM_RENDER, MPFROMP(transfers), nullptr)), 1);
    transfers[0].usOperation = DO_MOVE;
    EXPECT_EQ(LONGFROMMR(DrgSendTransferMsg(source, DM_RENDER, MPFROMP(transfers), nullptr)), 0);
    stop = true;
    WinPostMsg(source, WM_NULL, nullptr, nullptr);
    owner.join();
    EXPECT_EQ(DrgSendTransferMsg(source, DM_RENDER, MPFROMP(transfers), nullptr), nullptr)
        << "a window that is gone answers nothing";

    DrgDeleteStrHandle(transfers[0].hstrRenderToName);
    EXPECT_TRUE(DrgFreeDragtransfer(transfers));
    EXPECT_FALSE(DrgFreeDragtransfer(transfers));
}

}  // namespace
