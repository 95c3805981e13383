#include "container_window_fixture.h"

#include <unistd.h>

#include <cstring>

namespace paneltest {

namespace {

constexpr PCSZ kOwnerClass = "PanelTestOwner";
constexpr ULONG kContainerId = 300;
ContainerWindowTest* currentTest = nullptr;

}  // namespace

ContainerWindowTest::ContainerWindowTest() {
    hab_ = WinInitialize(0);
    hmq_ = WinCreateMsgQueue(hab_, 0);
    ContainerRegisterClass(hab_);
    WinRegisterClass(hab_, kOwnerClass, OwnerProc, 0, 0);
    currentTest = this;
    owner_ = WinCreateWindow(HWND_DESKTOP, kOwnerClass, "", WS_VISIBLE, 0, 0, kWindowWidth,
                             kWindowHeight, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    container_ =
        WinCreateWindow(owner_, WC_CONTAINER, "", WS_VISIBLE | CCS_EXTENDSEL, 0, 0, kWindowWidth,
                        kWindowHeight, owner_, HWND_TOP, kContainerId, nullptr, nullptr);
    DosSetDefaultDisk(kDriveC);
}

ContainerWindowTest::~ContainerWindowTest() {
    WinDestroyWindow(owner_);
    currentTest = nullptr;
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
}

MRESULT EXPENTRY ContainerWindowTest::OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL && currentTest && currentTest->onNotify) {
        currentTest->onNotify(SHORT2FROMMP(mp1), PVOIDFROMMP(mp2));
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void ContainerWindowTest::ProcessPostedMessages() {
    QMSG qmsg;
    while (WinPeekMsg(hab_, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE))
        WinDispatchMsg(hab_, &qmsg);
}

std::vector<FileRecord*> ContainerWindowTest::Records(PRECORDCORE parent) const {
    std::vector<FileRecord*> records;
    auto query = [&](PRECORDCORE from, USHORT relation) {
        return static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
            container_, CM_QUERYRECORD, MPFROMP(from), MPFROM2SHORT(relation, CMA_ITEMORDER))));
    };
    for (PRECORDCORE record = parent ? query(parent, CMA_FIRSTCHILD) : query(nullptr, CMA_FIRST);
         record; record = query(record, CMA_NEXT))
        records.push_back(AsFileRecord(record));
    return records;
}

std::vector<std::string> ContainerWindowTest::Names(PRECORDCORE parent) const {
    std::vector<std::string> names;
    for (FileRecord* record : Records(parent))
        names.push_back(record->displayName);
    return names;
}

FileRecord* ContainerWindowTest::CursoredRecord() const {
    auto* record = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(
        container_, CM_QUERYRECORDEMPHASIS, MPFROMLONG(CMA_FIRST), MPFROMSHORT(CRA_CURSORED))));
    return record ? AsFileRecord(record) : nullptr;
}

FileRecord* ContainerWindowTest::FindRecord(const std::string& displayName,
                                            PRECORDCORE parent) const {
    for (FileRecord* record : Records(parent)) {
        if (displayName == record->displayName)
            return record;
    }
    return nullptr;
}

void ContainerWindowTest::MakeFile(const std::string& relative, ULONGLONG size) const {
    std::filesystem::path file = DriveRoot() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file).close();
    if (size > 0) {
        ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(size)), 0);
    }
}

void ContainerWindowTest::MakeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(DriveRoot() / relative);
}

void ContainerWindowTest::SetAttributes(const std::string& os2Path, ULONG attributes) const {
    FILESTATUS3 status{};
    ASSERT_EQ(DosQueryPathInfo(os2Path.c_str(), FIL_STANDARD, &status, sizeof(status)), NO_ERROR);
    status.attrFile = (status.attrFile & FILE_DIRECTORY) | attributes;
    ASSERT_EQ(DosSetPathInfo(os2Path.c_str(), FIL_STANDARD, &status, sizeof(status), 0), NO_ERROR)
        << os2Path;
}

}  // namespace paneltest
