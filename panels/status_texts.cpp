// The texts of the tree pane's title and the status lines.
#include "panels/status_texts.h"

#include "panels/container_pane.h"
#include "panels/file_list.h"
#include "panels/group_digits.h"
#include "panels/status_lines.h"
#include "state/app_state.h"

namespace {

constexpr size_t kWholePathLength = 40;
constexpr size_t kPathHeadLength = 3;
constexpr size_t kPathTailLength = 34;

std::string FreeSpaceSuffix(std::optional<ULONGLONG> freeBytes) {
    return freeBytes ? " " + GroupDigits(*freeBytes) + " bytes free" : "";
}

std::string ShortenedPath(const std::string& path) {
    if (path.size() <= kWholePathLength)
        return path;
    return path.substr(0, kPathHeadLength) + "..." + path.substr(path.size() - kPathTailLength);
}

}  // namespace

std::optional<ULONGLONG> DriveFreeSpace(ULONG drive) {
    FSALLOCATE allocation{};
    if (DosQueryFSInfo(drive, FSIL_ALLOC, &allocation, sizeof allocation) != NO_ERROR)
        return std::nullopt;
    return static_cast<ULONGLONG>(allocation.cSectorUnit) * allocation.cUnitAvail *
           allocation.cbSector;
}

std::string SourceDriveText(ULONG drive, std::optional<ULONGLONG> freeBytes) {
    std::string root = std::string(1, static_cast<char>('@' + drive)) + ":\\";
    return freeBytes ? root + "  " + GroupDigits(*freeBytes) + " bytes free" : root;
}

std::string DestinationText(const std::string& path, std::optional<ULONGLONG> freeBytes) {
    return "Destination: " + ShortenedPath(path) + FreeSpaceSuffix(freeBytes);
}

std::string SelectionText(ULONG markedCount, ULONGLONG markedBytes, ULONG allRecords,
                          ULONGLONG totalBytes) {
    if (markedCount == 0) {
        return "Source: " + std::to_string(allRecords) + " File(s) using " +
               GroupDigits(totalBytes) + " bytes ";
    }
    return "Source: " + std::to_string(markedCount) + " of " + std::to_string(allRecords) +
           " Files selected using " + GroupDigits(markedBytes) + " of " + GroupDigits(totalBytes) +
           " bytes";
}

void ShowSourceDrive(AppState& state, ULONG drive) {
    state.sourceDrive = drive;
    if (state.treePane != nullptr)
        state.treePane->SetTitle(SourceDriveText(drive, DriveFreeSpace(drive)));
}

void ShowDestination(AppState& state, ULONG drive, const std::string& path) {
    state.destinationDrive = drive;
    state.destinationPath = path;
    if (state.statusLines != nullptr)
        state.statusLines->SetLine1Text(DestinationText(path, DriveFreeSpace(drive)));
}

void ShowSelection(AppState& state, ULONG markedCount, ULONGLONG markedBytes) {
    ListTotals totals =
        state.fileList != nullptr ? state.fileList->DirectoryTotals() : ListTotals{};
    ShowSelectionOfList(state, markedCount, markedBytes, totals.count, totals.bytes);
}

void ShowSelectionOfList(AppState& state, ULONG markedCount, ULONGLONG markedBytes,
                         ULONG allRecords, ULONGLONG totalBytes) {
    std::string line = SelectionText(markedCount, markedBytes, allRecords, totalBytes);
    state.lastSourceLine.Store(line);
    if (state.statusLines != nullptr)
        state.statusLines->SetLine2Text(line);
}
