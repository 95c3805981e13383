#include "panels/drag_rules.h"

#include "fileops/tree_walk.h"
#include "panels/drop_request.h"
#include "state/app_state.h"
#include "state/program_windows.h"

namespace {

constexpr PCSZ kRootMarker = "\\.";

bool IsDirectory(const FileRecord& record) {
    return (record.attributes & FILE_DIRECTORY) != 0;
}

USHORT ItemAnswer(PDRAGITEM item, USHORT acceptedOperation) {
    USHORT needed = acceptedOperation == DO_COPY ? DO_COPYABLE : DO_MOVEABLE;
    if ((item->fsSupportedOps & needed) == 0)
        return DOR_NODROPOP;
    return DrgVerifyRMF(item, kDragMechanism, kDragFormat) ? DOR_DROP : DOR_NEVERDROP;
}

}  // namespace

USHORT AcceptedOperation(USHORT dragOperation) {
    switch (dragOperation) {
        case DO_COPY:
            return DO_COPY;
        case DO_MOVE:
        case DO_DEFAULT:
            return DO_MOVE;
        default:
            return 0;
    }
}

USHORT RequestFlagOf(USHORT acceptedOperation) {
    return acceptedOperation == DO_COPY ? kDropCopy : kDropMove;
}

MRESULT ItemsAnswer(PDRAGINFO dragInfo, USHORT acceptedOperation) {
    USHORT answer = DOR_NODROPOP;
    ULONG count = DrgQueryDragitemCount(dragInfo);
    for (ULONG index = 0; index < count; ++index) {
        if (PDRAGITEM item = DrgQueryDragitemPtr(dragInfo, index))
            answer = ItemAnswer(item, acceptedOperation);
    }
    return MRFROM2SHORT(answer, acceptedOperation);
}

bool IsOwnContainer(const AppState& state, HWND window) {
    return window != NULLHANDLE && (window == state.treeContainer || window == state.fileContainer);
}

bool CarriesOwnMarker(HWND window) {
    return window != NULLHANDLE && WinQueryWindowULong(window, QWL_USER) == kOwnFilePaneMarker;
}

std::string DragItemName(const FileRecord& record) {
    std::string name = record.displayName;
    if (!name.empty() && name.back() == '\\' && IsDirectory(record))
        name.pop_back();
    return name;
}

std::string DragContainerName(ULONG sourceDrive, const FileRecord& record) {
    std::string path = record.fullPath;
    std::string name = DragItemName(record);
    // The parent entry ("..") names its directory, not itself: its path
    // does not end in the name, and the directory part is cut at the last
    // backslash instead.
    if (!name.empty() && path.size() > name.size() &&
        path.compare(path.size() - name.size(), name.size(), name) == 0)
        path.erase(path.size() - name.size());
    else
        path.erase(path.rfind('\\') == std::string::npos ? 0 : path.rfind('\\') + 1);
    std::string text = OnDrive(sourceDrive, path);
    if (text.back() != '\\')
        text += '\\';
    return text;
}

DropPlace PlaceOfDrop(USHORT containerId, const FileRecord* record, const std::string& sourcePath) {
    if (record != nullptr) {
        DropPlace place{record->fullPath, record->displayName};
        if (containerId == kFileContainerId && !IsDirectory(*record)) {
            size_t cut = place.targetPath.rfind('\\');
            place.targetPath.erase(cut == std::string::npos ? 0 : cut);
        }
        return place;
    }
    if (containerId == kFileContainerId && sourcePath.size() > 2) {
        std::string directory = sourcePath.substr(2);
        return {directory.size() > 1 ? directory : "", ""};
    }
    return {};
}

std::string RenderToName(ULONG dropDrive, const std::string& targetPath,
                         const std::string& itemName) {
    std::string name{DriveLetter(dropDrive), ':'};
    if (targetPath != kRootMarker)
        name += targetPath;
    return name + '\\' + itemName;
}

RenderTarget TargetOfRenderName(const std::string& renderToName) {
    RenderTarget target;
    if (renderToName.size() < 2 || renderToName[1] != ':')
        return target;
    CHAR letter = static_cast<CHAR>(renderToName[0] & ~0x20);
    if (letter < 'A' || letter > 'Z')
        return target;
    target.drive = static_cast<ULONG>(letter - 'A' + 1);
    std::string path = renderToName.substr(2);
    size_t cut = path.rfind('\\');
    target.targetPath = cut == std::string::npos ? "" : path.substr(0, cut);
    return target;
}

USHORT AcceptedDropOperation(PDRAGINFO dragInfo) {
    USHORT accepted = AcceptedOperation(dragInfo->usOperation);
    if (accepted == 0 || dragInfo->usOperation != DO_DEFAULT)
        return accepted;
    PDRAGITEM first = DrgQueryDragitemPtr(dragInfo, 0);
    CHAR name[kPathBufferSize] = {};
    if (first == nullptr || DrgQueryStrName(first->hstrContainerName, sizeof name, name) == 0)
        return 0;
    return accepted;
}
