#include "panels/source_directory.h"

#include "fileops/drive_services.h"
#include "fileops/error_text.h"
#include "panels/directory_tree.h"
#include "panels/file_list.h"
#include "panels/file_list_fills.h"
#include "panels/file_record.h"
#include "panels/status_texts.h"
#include "panels/window_parts.h"
#include "state/app_state.h"
#include "state/program_windows.h"

#include <strings.h>

namespace {

constexpr ULONG kAccessDenied = ERROR_ACCESS_DENIED;

std::string DirectoryOf(const std::string& sourcePath) {
    std::string directory =
        sourcePath.size() >= 2 && sourcePath[1] == ':' ? sourcePath.substr(2) : sourcePath;
    return directory == "\\" ? "" : directory;
}

// True when `path` is `directory` or lies below it (letters folded).
bool LiesIn(const std::string& path, const std::string& directory) {
    if (path.size() < directory.size() ||
        strncasecmp(path.c_str(), directory.c_str(), directory.size()) != 0)
        return false;
    return path.size() == directory.size() || path[directory.size()] == '\\';
}

// The destination leaves a directory that is gone along with the source.
void FollowWithDestination(AppState& state, const std::string& lostSourcePath,
                           const std::string& newSourcePath) {
    if (state.destinationDrive != state.sourceDrive ||
        !LiesIn(state.destinationPath, lostSourcePath))
        return;
    ShowDestination(state, state.sourceDrive, newSourcePath);
}

}  // namespace

std::string SourcePathText(ULONG drive, const std::string& directory) {
    std::string path(1, static_cast<char>('@' + drive));
    path += ':';
    path += directory.empty() ? "\\" : directory;
    return path;
}

void MoveSourceTo(AppState& state, const std::string& directory) {
    std::string lostSourcePath = state.sourcePath;
    state.sourcePath = SourcePathText(state.sourceDrive, directory);
    state.tree->ShowPath(state.sourceDrive, ShowPathMode::kSource);
    RefillFileList(state, FileListPlace{directory, state.sourceDrive});
    SetPaneTitle(state, Pane::kFiles, state.sourcePath);
    ShowSourceDrive(state, state.sourceDrive);
    if (DirectoryOf(lostSourcePath) != directory)
        FollowWithDestination(state, lostSourcePath, state.sourcePath);
}

void RefillSourceDirectory(AppState& state) {
    DirectoryCheck check = RefillFileList(state);
    if (check == DirectoryCheck::kListable)
        return;
    if (check == DirectoryCheck::kDenied)
        ShowError(state.frame, kAccessDenied);
    std::string directory = state.fileList->DirectoryPath();
    MoveSourceTo(state, NearestListableDirectory(state.sourceDrive, directory));
}

bool DirectoryCanBeEntered(AppState& state, const std::string& directory) {
    if (PathTooLong(directory.c_str())) {
        ShowError(state.frame, ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    DirectoryCheck check = CheckDirectory(state.sourceDrive, directory);
    if (check == DirectoryCheck::kListable)
        return true;
    // Posted: the choice arrives as a container's notification, and the
    // refresh rebuilds that container's records.
    ULONG error = check == DirectoryCheck::kDenied ? kAccessDenied : 0;
    WinPostMsg(state.client, kMsgRefreshPanes, MPFROMLONG(error), nullptr);
    return false;
}
