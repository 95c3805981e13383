// DirectoryTree.
#include "panels/directory_tree.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "panels/container_calls.h"
#include "panels/file_list.h"
#include "panels/panels_trace.h"
#include "panels/record_sort.h"
#include "resources/folder_pointers.h"
#include "state/app_state.h"

namespace {

std::atomic<bool> programmaticExpansion{false};

constexpr LONG kIconWidth = 18;
constexpr LONG kIconHeight = 12;
constexpr LONG kTreeIndent = 20;
constexpr LONG kTreeLineWidth = 1;
constexpr ULONG kTreeSearchAttributes = MUST_HAVE_DIRECTORY | FILE_DIRECTORY | FILE_HIDDEN;
constexpr ULONG kRemoveGroupSize = 100;
// The tree's lines are about this high; ShowPath scrolls by viewport / 32.
constexpr LONG kScrollStepHeight = 32;
constexpr LONG kScrollToTop = -66000;
constexpr size_t kShowPathBufferSize = 520;

bool IsCursored(PRECORDCORE record) {
    return (record->flRecordAttr & CRA_CURSORED) != 0;
}

void InvalidateRecord(HWND container, PRECORDCORE record) {
    WinSendMsg(container, CM_INVALIDATERECORD, MPFROMP(&record), MPFROM2SHORT(1, CMA_REPOSITION));
}

void InvalidateAllRecords(HWND container) {
    WinSendMsg(container, CM_INVALIDATERECORD, MPVOID, MPFROM2SHORT(0, CMA_NOREPOSITION));
}

// Directory names by name alone, letters folded, ascending.
SHORT CompareTreeNames(PRECORDCORE left, PRECORDCORE right, PVOID) {
    return CompareNames(AsFileRecord(left)->displayName, AsFileRecord(right)->displayName);
}

// "C:\OS2" -> "\OS2", "C:\" -> "\".
std::string PathWithoutDrive(const std::string& pathText) {
    return pathText.size() >= 2 && pathText[1] == ':' ? pathText.substr(2) : pathText;
}

void CollapseExpandedSiblings(HWND container, PRECORDCORE record, USHORT direction) {
    for (PRECORDCORE sibling = QueryRecord(container, record, direction); sibling;
         sibling = QueryRecord(container, sibling, direction)) {
        if (sibling->flRecordAttr & CRA_EXPANDED)
            WinSendMsg(container, CM_COLLAPSETREE, MPFROMP(sibling), MPVOID);
    }
}

}  // namespace

bool ProgrammaticExpansion() {
    return programmaticExpansion.load();
}

void ClearProgrammaticExpansion() {
    programmaticExpansion.store(false);
}

DirectoryTree::DirectoryTree(HWND container, ULONG drive, const AppState* state)
    : container_(container), state_(state) {
    DosSetDefaultDisk(drive);
    resources::RegisterFolderPointers();
    icons_.collapsed = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, resources::kClosedFolderPointer);
    icons_.expanded = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, resources::kOpenFolderPointer);
    itemDescription_.hptrExpanded = icons_.expanded;
    itemDescription_.hptrCollapsed =
        WinLoadPointer(HWND_DESKTOP, NULLHANDLE, resources::kClosedFolderPointer);
    icons_.itemDescription = &itemDescription_;

    containerInfo_.cb = sizeof(containerInfo_);
    containerInfo_.flWindowAttr = CV_TREE | CV_NAME | CA_TREELINE;
    containerInfo_.slBitmapOrIcon = {kIconWidth, kIconHeight};
    containerInfo_.slTreeBitmapOrIcon = {kIconWidth, kIconHeight};
    containerInfo_.cyLineSpacing = 0;
    containerInfo_.cxTreeIndent = kTreeIndent;
    containerInfo_.cxTreeLine = kTreeLineWidth;
    containerInfo_.pszCnrTitle = nullptr;
    WinSendMsg(container_, CM_SETCNRINFO, MPFROMP(&containerInfo_),
               MPFROMLONG(CMA_FLWINDOWATTR | CMA_SLBITMAPORICON | CMA_SLTREEBITMAPORICON |
                          CMA_LINESPACING | CMA_CXTREEINDENT | CMA_CXTREELINE | CMA_CNRTITLE));
}

DirectoryTree::~DirectoryTree() {
    WinSendMsg(container_, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
}

void DirectoryTree::Reset(ULONG drive) {
    DosSetDefaultDisk(drive);
    firstFill_ = true;
    directoryPath_[0] = '\0';
    parent_ = nullptr;
    WinSendMsg(container_, CM_REMOVERECORD, MPVOID, MPFROM2SHORT(0, CMA_FREE));
    InvalidateAllRecords(container_);
}

void DirectoryTree::SetParent(PRECORDCORE record) {
    parent_ = AsFileRecord(record);
    std::memcpy(directoryPath_, parent_->fullPath, sizeof(directoryPath_));
}

void DirectoryTree::FillLevel() {
    CHAR pattern[kPathBufferSize + 4];
    std::snprintf(pattern, sizeof(pattern), "%s\\*.*", directoryPath_);
    APIRET rc = search_.Run(pattern, HDIR_CREATE, kTreeSearchAttributes,
                            [this](const SearchBatch& batch) { AddBatch(batch); });
    TracePanels("tree level %s: search %lu", pattern, static_cast<unsigned long>(rc));
    WinSendMsg(container_, CM_SORTRECORD, reinterpret_cast<MPARAM>(&CompareTreeNames), MPVOID);
    if (firstFill_) {
        SendVirtualKey(container_, VK_HOME);
        WinPostMsg(container_, CM_SCROLLWINDOW, MPFROMSHORT(CMA_VERTICAL),
                   MPFROMLONG(static_cast<ULONG>(kScrollToTop)));
        firstFill_ = false;
    }
}

void DirectoryTree::AddBatch(const SearchBatch& batch) {
    PRECORDCORE first = AllocateRecords(container_, kFileRecordExtraBytes, batch.Count());
    if (!first) {
        TracePanels("tree: a batch of %lu entries dropped",
                    static_cast<unsigned long>(batch.Count()));
        return;
    }
    TreeLevel level = parent_ ? TreeLevel::kUnderParent : TreeLevel::kRoot;
    PRECORDCORE current = first;
    PRECORDCORE lastBuilt = nullptr;
    ULONG built = 0;
    batch.ForEach([&](const FILEFINDBUF3& entry) {
        if (BuildDirRecord(*AsFileRecord(current), entry, directoryPath_, level, icons_) ==
            RecordBuilt::kNo)
            return;
        ++built;
        lastBuilt = current;
        current = current->preccNextRecord;
    });
    FreeRecordsAfter(container_, first, lastBuilt);
    if (built > 0)
        InsertRecords(container_, first, built, parent_ ? &parent_->core : nullptr, Repaint::kYes);
}

void DirectoryTree::RemoveChildren(PRECORDCORE record) {
    PRECORDCORE group[kRemoveGroupSize];
    for (;;) {
        USHORT count = 0;
        for (PRECORDCORE child = QueryRecord(container_, record, CMA_FIRSTCHILD);
             child && count < kRemoveGroupSize; child = QueryRecord(container_, child, CMA_NEXT))
            group[count++] = child;
        if (count == 0)
            break;
        WinSendMsg(container_, CM_REMOVERECORD, MPFROMP(group), MPFROM2SHORT(count, CMA_FREE));
    }
    InvalidateAllRecords(container_);
}

PRECORDCORE DirectoryTree::FindChild(PRECORDCORE parent, PCSZ path) const {
    PRECORDCORE record = parent ? QueryRecord(container_, parent, CMA_FIRSTCHILD)
                                : QueryRecord(container_, nullptr, CMA_FIRST);
    for (; record; record = QueryRecord(container_, record, CMA_NEXT)) {
        if (CompareNames(AsFileRecord(record)->fullPath, path) == 0)
            return record;
    }
    return nullptr;
}

void DirectoryTree::ShowPath(ULONG drive, ShowPathMode mode, PCSZ path) {
    std::string chosen;
    if (path)
        chosen = path;
    else if (state_)
        chosen = PathWithoutDrive(mode == ShowPathMode::kSource ? state_->sourcePath
                                                                : state_->destinationPath);
    chosen.resize(std::min(chosen.size(), kShowPathBufferSize - 1));

    WinShowWindow(container_, FALSE);
    Reset(drive);
    FillLevel();

    // Each component is matched among the children of the one before; a
    // component that matches nothing ends the walk.
    PRECORDCORE lastMatch = nullptr;
    for (size_t end = 1; end < chosen.size(); ++end) {
        bool atSeparator = chosen[end] == '\\';
        if (!atSeparator && end + 1 != chosen.size())
            continue;
        std::string component = chosen.substr(0, atSeparator ? end : end + 1);
        if (component.size() > CCHMAXPATH)
            break;
        PRECORDCORE match = FindChild(lastMatch, component.c_str());
        if (!match)
            break;
        lastMatch = match;
        SetParent(match);
        FillLevel();
        programmaticExpansion.store(true);
        WinSendMsg(container_, CM_EXPANDTREE, MPFROMP(match), MPVOID);
    }
    TracePanels("tree path %s: opened to %s", chosen.c_str(),
                lastMatch ? AsFileRecord(lastMatch)->fullPath : "(the root level)");
    if (lastMatch)
        ScrollTo(lastMatch);
    WinShowWindow(container_, TRUE);
}

// Cursors the target, then steps the cursor down a viewport's worth and back,
// so that the target does not sit at the bottom edge.
void DirectoryTree::ScrollTo(PRECORDCORE target) {
    WinSendMsg(container_, CM_SETRECORDEMPHASIS, MPFROMP(target), MPFROM2SHORT(TRUE, CRA_CURSORED));
    RECTL viewport{};
    WinSendMsg(container_, CM_QUERYVIEWPORTRECT, MPFROMP(&viewport),
               MPFROM2SHORT(CMA_WINDOW, FALSE));
    LONG steps = (viewport.yTop - viewport.yBottom) / kScrollStepHeight;
    for (LONG i = 0; i < steps; ++i)
        SendVirtualKey(container_, VK_DOWN);
    PostVirtualKey(container_, VK_DOWN);
    WinPostMsg(container_, CM_SETRECORDEMPHASIS, MPFROMP(target), MPFROM2SHORT(TRUE, CRA_CURSORED));
}

void DirectoryTree::AfterExpand(PRECORDCORE record) {
    if (!QueryRecord(container_, record, CMA_FIRSTCHILD)) {
        record->hptrIcon = icons_.expanded;
        InvalidateRecord(container_, record);
    }
    CollapseExpandedSiblings(container_, record, CMA_NEXT);
    CollapseExpandedSiblings(container_, record, CMA_PREV);
}

void DirectoryTree::CollapseDirectory(PRECORDCORE record) {
    RemoveChildren(record);
    if (!QueryRecord(container_, record, CMA_FIRSTCHILD) && !IsInUseRecord(*AsFileRecord(record))) {
        record->hptrIcon = itemDescription_.hptrCollapsed;
        InvalidateRecord(container_, record);
    }
    WinPostMsg(container_, CM_SETRECORDEMPHASIS, MPFROMP(record), MPFROM2SHORT(TRUE, CRA_CURSORED));
}

DirRecord* DirectoryTree::DirectoryToEnter(PRECORDCORE record) const {
    PRECORDCORE found = record;
    while (found && !IsCursored(found)) {
        PRECORDCORE next = QueryRecord(container_, found, CMA_NEXT);
        found = next ? next : QueryRecord(container_, found, CMA_FIRSTCHILD);
    }
    if (!found || IsInUseRecord(*AsFileRecord(found)))
        return nullptr;
    return AsFileRecord(found);
}

void EnterDirectory(DirectoryTree& tree, PRECORDCORE record, const MainTreeLinks& links) {
    DirRecord* directory = tree.DirectoryToEnter(record);
    if (!directory)
        return;
    // ShowPath releases every record: keep the path first.
    std::string directoryPath = directory->fullPath;
    AppState& state = *links.state;
    state.sourcePath = std::string(1, static_cast<char>('A' + state.sourceDrive - 1)) + ":" +
                       (directoryPath.empty() ? "\\" : directoryPath);
    tree.ShowPath(state.sourceDrive, ShowPathMode::kSource);
    if (links.listDirectory)
        links.listDirectory(directoryPath);
    if (links.sourceChanged)
        links.sourceChanged(state.sourcePath.c_str());
}

void EnterDirectory(DirectoryTree& dialogTree, PRECORDCORE record, ULONG dropDrive) {
    DirRecord* directory = dialogTree.DirectoryToEnter(record);
    if (!directory)
        return;
    std::string directoryPath = directory->fullPath;
    dialogTree.ShowPath(dropDrive, ShowPathMode::kSource, directoryPath.c_str());
}
