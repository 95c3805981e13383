#include "container_window_fixture.h"

#include <cstring>

#include "message_sequence.h"
#include "pm/test_hooks.h"

namespace cnrwindowtest {
namespace {

constexpr PCSZ kOwnerClass = "ContainerTestOwner";
ContainerWindowTest* current = nullptr;

}  // namespace

ContainerWindowTest::ContainerWindowTest(ULONG style) {
    hab_ = WinInitialize(0);
    hmq_ = WinCreateMsgQueue(hab_, 0);
    ContainerRegisterClass(hab_);
    WinRegisterClass(hab_, kOwnerClass, OwnerProc, 0, 0);
    current = this;
    owner_ = WinCreateWindow(HWND_DESKTOP, kOwnerClass, "", WS_VISIBLE, 0, 0, kWidth, kHeight,
                             NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    container_ = WinCreateWindow(owner_, WC_CONTAINER, "", WS_VISIBLE | style, 0, 0, kWidth,
                                 kHeight, owner_, HWND_TOP, kContainerId, nullptr, nullptr);
    testsupport::MessageLog::Instance().Watch(owner_, 1);
    testsupport::MessageLog::Instance().Clear();
}

ContainerWindowTest::~ContainerWindowTest() {
    WinDestroyWindow(owner_);
    current = nullptr;
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
}

MRESULT ContainerWindowTest::OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (current && msg == WM_DRAWITEM) {
        const auto* item = static_cast<const OWNERITEM*>(PVOIDFROMMP(mp2));
        current->drawItems.push_back(*item);
        current->drawInfos.push_back(*static_cast<const CNRDRAWITEMINFO*>(item->hItemData));
        return MRFROMLONG(current->onDrawItem ? current->onDrawItem(*item) : FALSE);
    }
    if (current && msg == WM_CHAR) {
        current->charsReceived.push_back(SHORT2FROMMP(mp2) ? SHORT2FROMMP(mp2) : SHORT1FROMMP(mp2));
        return MRFROMLONG(TRUE);
    }
    if (msg == WM_CONTROL) {
        const USHORT code = SHORT2FROMMP(mp1);
        if (current && (code == CN_DRAGOVER || code == CN_DRAGLEAVE || code == CN_DROP))
            current->dragNotifications.emplace_back(
                code, *static_cast<const CNRDRAGINFO*>(PVOIDFROMMP(mp2)));
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

std::vector<PRECORDCORE> ContainerWindowTest::Insert(const std::vector<std::string>& names,
                                                     PRECORDCORE parent) {
    const ULONG extra = sizeof(NamedRecord) - sizeof(RECORDCORE);
    auto* first = static_cast<PRECORDCORE>(PVOIDFROMMR(
        Send(CM_ALLOCRECORD, MPFROMLONG(extra), MPFROMLONG(static_cast<ULONG>(names.size())))));
    std::vector<PRECORDCORE> made;
    PRECORDCORE record = first;
    for (const std::string& name : names) {
        auto* named = reinterpret_cast<NamedRecord*>(record);
        std::strncpy(named->name, name.c_str(), sizeof named->name - 1);
        named->size = 1000ULL * made.size();
        record->pszIcon = record->pszText = record->pszName = record->pszTree = named->name;
        record->hptrIcon = WinQuerySysPointer(HWND_DESKTOP, SPTR_FILE, FALSE);
        record->flRecordAttr = CRA_RECORDREADONLY | CRA_COLLAPSED;
        made.push_back(record);
        record = record->preccNextRecord;
    }
    RECORDINSERT insert{sizeof insert, reinterpret_cast<PRECORDCORE>(CMA_END), parent, TRUE,
                        CMA_TOP,       static_cast<ULONG>(names.size())};
    Send(CM_INSERTRECORD, MPFROMP(first), MPFROMP(&insert));
    return made;
}

void ContainerWindowTest::SetView(ULONG attributes, SIZEL icons) {
    CNRINFO info{};
    info.cb = sizeof info;
    info.flWindowAttr = attributes;
    info.slBitmapOrIcon = icons;
    info.slTreeBitmapOrIcon = icons;
    info.cxTreeIndent = 20;
    info.cxTreeLine = 1;
    Send(CM_SETCNRINFO, MPFROMP(&info),
         MPFROMLONG(CMA_FLWINDOWATTR | CMA_SLBITMAPORICON | CMA_SLTREEBITMAPORICON |
                    CMA_CXTREEINDENT | CMA_CXTREELINE));
}

RECTL ContainerWindowTest::RecordRect(PRECORDCORE record, ULONG extent) const {
    QUERYRECORDRECT query{sizeof query, record, FALSE, extent};
    RECTL rect{};
    EXPECT_TRUE(LONGFROMMR(Send(CM_QUERYRECORDRECT, MPFROMP(&rect), MPFROMP(&query))));
    return rect;
}

RECTL ContainerWindowTest::WindowRect(PRECORDCORE record, ULONG extent) const {
    RECTL viewport{};
    Send(CM_QUERYVIEWPORTRECT, MPFROMP(&viewport), MPFROM2SHORT(CMA_WINDOW, FALSE));
    RECTL rect = RecordRect(record, extent);
    return RECTL{rect.xLeft + viewport.xLeft, rect.yBottom + viewport.yBottom,
                 rect.xRight + viewport.xLeft, rect.yTop + viewport.yBottom};
}

PRECORDCORE ContainerWindowTest::Cursored() const {
    return static_cast<PRECORDCORE>(PVOIDFROMMR(
        Send(CM_QUERYRECORDEMPHASIS, MPFROMLONG(CMA_FIRST), MPFROMSHORT(CRA_CURSORED))));
}

std::vector<std::string> ContainerWindowTest::Selected() const {
    std::vector<std::string> names;
    PRECORDCORE from = reinterpret_cast<PRECORDCORE>(CMA_FIRST);
    while (auto* found = static_cast<PRECORDCORE>(PVOIDFROMMR(
               Send(CM_QUERYRECORDEMPHASIS, MPFROMP(from), MPFROMSHORT(CRA_SELECTED))))) {
        names.push_back(NameOf(found));
        from = found;
    }
    return names;
}

std::string ContainerWindowTest::NameOf(PRECORDCORE record) {
    return record ? reinterpret_cast<NamedRecord*>(record)->name : "";
}

QImage ContainerWindowTest::Paint() const {
    WinUpdateWindow(owner_);
    return pm::testhooks::Snapshot(container_);
}

ULONG ContainerWindowTest::PixelAt(const QImage& image, LONG x, LONG y) {
    return image.pixel(x, image.height() - 1 - y) & 0xFFFFFF;
}

bool ContainerWindowTest::HasInk(const QImage& image, const RECTL& rect, ULONG background) {
    for (LONG y = rect.yBottom; y < rect.yTop; ++y) {
        for (LONG x = rect.xLeft; x < rect.xRight; ++x) {
            if (PixelAt(image, x, y) != background) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace cnrwindowtest
