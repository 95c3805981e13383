// TreeSize, MeasureTree and SumFileSizes.
#include "fileops/tree_size.h"

#include <vector>

#include "fileops/drive_services.h"
#include "fileops/error_text.h"
#include "fileops/tree_walk.h"
#include "panels/directory_search.h"
#include "panels/group_digits.h"
#include "state/app_state.h"

namespace {

constexpr ULONG kMessageBoxId = 508;

// Plain files only: a link adds nothing, whatever it points at.
ULONGLONG SumOfFiles(const std::vector<TreeEntry>& entries) {
    ULONGLONG sum = 0;
    for (const TreeEntry& entry : entries) {
        // Kind() tests FILE_LINK before FILE_DIRECTORY, so a link to a file adds 0. Subdirectories
        // add 0 too, so the sum covers only this one level.
        if (entry.Kind() == EntryKind::kFile)
            sum += entry.size;
    }
    return sum;
}

}  // namespace

ULONGLONG SumFileSizes(PCSZ directoryPath, DirectorySearch& search) {
    std::vector<TreeEntry> entries;
    // A failed listing gives 0, the same as an empty directory, so the caller cannot tell the two
    // apart.
    if (ListDirectory(directoryPath, search, entries) != NO_ERROR)
        return 0;
    return SumOfFiles(entries);
}

TreeTotal MeasureTree(PCSZ directoryPath) {
    TreeTotal total;
    const TreeSteps steps{
        .file =
            [&](const dos::OpenDirectory&, const dos::WalkEntry& entry) {
                // WalkTree passes every entry that is not a directory to this step, and entries of
                // any other kind add nothing.
                if (entry.kind == dos::WalkEntry::Kind::kFile)
                    total.bytes += entry.size;
                return APIRET{NO_ERROR};
            },
        .unreadable =
            [&](APIRET rc) {
                // Only the first failure is kept. Returning NO_ERROR passes over the unreadable
                // subdirectory, so bytes still gather from the rest of the tree.
                if (total.firstError == NO_ERROR)
                    total.firstError = rc;
                return APIRET{NO_ERROR};
            },
        .left = [](const dos::OpenDirectory&, const std::string&) { return APIRET{NO_ERROR}; },
    };
    // All three steps return NO_ERROR, so a code here can only come from opening or listing the
    // top directory; in that case no step ran and the total is 0.
    if (APIRET rc = WalkTree(directoryPath, dos::FinalLink::kFollow, steps); rc != NO_ERROR)
        total.firstError = rc;
    return total;
}

std::string TreeSizeText(const std::string& shownDirectory, ULONGLONG bytes) {
    // The name is quoted on the first line, and the digits follow a leading blank on the third
    // line.
    return "\"" + shownDirectory + "\"\nThis Directory structure contains\n " + GroupDigits(bytes) +
           " bytes.";
}

// A total that misses part of the tree is not shown as the tree's size: the
// error of the part that could not be read is.
void TreeSize(const AppState& state, PCSZ directory) {
    ShowSystemPointer(SPTR_WAIT);
    // The shown name is the drive letter plus `directory` as given: drive 3 with "\A" gives
    // "C:\A". OnDrive adds the backslash only for the measured path, so "" is measured as "C:\"
    // but shown as "C:".
    const std::string shown = std::string{DriveLetter(state.sourceDrive), ':'} + directory;
    const TreeTotal total = MeasureTree(OnDrive(state.sourceDrive, directory).c_str());
    // A partial total is never shown; the error takes its place.
    if (total.firstError != NO_ERROR) {
        ShowFailure(state.frame, total.firstError);
    } else {
        WinMessageBox(HWND_DESKTOP, state.frame, TreeSizeText(shown, total.bytes).c_str(),
                      "Tree Size", kMessageBoxId, MB_OK | MB_NOICON);
    }
    // WinMessageBox returns only after the box is closed, so the arrow comes back after either
    // branch has finished.
    ShowSystemPointer(SPTR_ARROW);
}
