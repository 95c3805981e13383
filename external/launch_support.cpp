/*
 * Helpers shared by every start of an outside program. They find and unmark the file pane's marked
 * record, build its drive-qualified name, refuse paths that are too long, and fill the shared
 * program start record around one WinStartApp call. StartProgramRecord points the record's fields
 * into the ProgramLaunch's strings for the length of the call only. The error helpers build texts
 * for the launcher's message box.
 */
#include "external/launch_support.h"

#include "fileops/error_text.h"
#include "panels/container_queries.h"
#include "state/app_state.h"

namespace {

// An empty text becomes a null pointer, so the record carries no parameter or directory at all
// rather than an empty one.
PSZ TextOrNone(const std::string& text) {
    return text.empty() ? nullptr : const_cast<PSZ>(text.c_str());
}

}  // namespace

FileRecord* MarkedFile(const AppState& state) {
    return FirstSelectedRecord(state.fileContainer);
}

void Unmark(const AppState& state, FileRecord* record) {
    if (record != nullptr)
        SetRecordEmphasis(state.fileContainer, record, CRA_SELECTED, false);
}

std::string FullNameOf(const AppState& state, const FileRecord& record) {
    // Drive numbers count from 1 for A, so '@' + 3 gives 'C'.
    std::string name(1, static_cast<char>('@' + state.sourceDrive));
    name += ':';
    // An empty drive-relative path stands for the root, so drive 3 with "" gives "C:\". Any other
    // path is appended as stored.
    name += record.fullPath[0] == '\0' ? "\\" : record.fullPath;
    return name;
}

bool RefuseTooLong(const AppState& state, const FileRecord* record) {
    if (record == nullptr || !PathTooLong(record->fullPath))
        return false;
    ShowError(state.frame, ERROR_FILENAME_EXCED_RANGE);
    return true;
}

void MakeSourceDriveCurrent(const AppState& state) {
    // Uses the same 1-for-A drive numbering as FullNameOf.
    DosSetDefaultDisk(state.sourceDrive);
}

HAPP StartProgramRecord(AppState& state, HWND notifyWindow, const ProgramLaunch& launch,
                        PCSZ callParameters, ULONG options) {
    PROGDETAILS& details = state.programStart.details;
    details.progt.progc = launch.category;
    details.progt.fbVisible = SHE_VISIBLE;
    details.pszTitle = const_cast<PSZ>(launch.title.c_str());
    details.pszExecutable = const_cast<PSZ>(launch.executable.c_str());
    details.pszParameters = TextOrNone(launch.parameters);
    details.pszStartupDir = TextOrNone(launch.startupDirectory);
    details.swpInitial.fl = launch.windowFlags;
    // The record points into `launch` only until the lines below, so its strings need to live just
    // for this call.
    HAPP happ = WinStartApp(notifyWindow, &details, callParameters, nullptr, options);
    // Cleared so the shared record never keeps pointers into a ProgramLaunch that is about to be
    // destroyed. The window flags go back to SWP_ACTIVATE, the same default ProgramLaunch has.
    details.pszTitle = nullptr;
    details.pszExecutable = nullptr;
    details.pszParameters = nullptr;
    details.pszStartupDir = nullptr;
    details.swpInitial.fl = SWP_ACTIVATE;
    return happ;
}

void ShowCannotStart(const AppState& state, std::string_view program, std::string_view remedy) {
    std::string text = "Cannot start \"";
    // An empty name would show as empty quotes, so a placeholder is shown instead.
    text += program.empty() ? std::string_view("(no program named)") : program;
    text += "\":\nit was not found or is not a program.\n";
    text += remedy;
    ShowLaunchError(state, text);
}

void ShowLaunchError(const AppState& state, const std::string& text) {
    WinMessageBox(HWND_DESKTOP, state.frame, text.c_str(), "ERROR!", kLaunchMessageBoxId,
                  MB_OK | MB_ERROR | MB_MOVEABLE);
}

std::string ChangeSetting(std::string_view what) {
    std::string text = "Change ";
    text += what;
    text += " in the settings.";
    return text;
}
