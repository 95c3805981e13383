#include "external/archive_commands.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "external/command_texts.h"
#include "external/launch_support.h"
#include "fileops/busy.h"
#include "fileops/drive_services.h"
#include "fileops/workers.h"
#include "panels/directory_tree.h"
#include "panels/status_texts.h"
#include "state/app_state.h"
#include "state/program_windows.h"
#include "state/start_directory.h"

namespace {

// The unpack a drop started, until the main window hears that its
// unarchiver has ended. A drop's record may be gone by then (a refill), so
// only its name is kept. Set on the thread that carries out the drop, read
// on the main thread.
struct PendingDropUnpack {
    HAPP unarchiver = NULLHANDLE;
    std::string recordName;
    HWND refreshObjectWindow = NULLHANDLE;
};
std::mutex pendingDropUnpackLock;
std::vector<PendingDropUnpack> pendingDropUnpacks;

void KeepDropUnpack(HAPP unarchiver, const FileRecord& record, const DropOrigin& origin) {
    std::lock_guard lock(pendingDropUnpackLock);
    pendingDropUnpacks.push_back({unarchiver, record.displayName, origin.refreshObjectWindow});
}

std::optional<PendingDropUnpack> TakeDropUnpack(HAPP unarchiver) {
    std::lock_guard lock(pendingDropUnpackLock);
    for (auto it = pendingDropUnpacks.begin(); it != pendingDropUnpacks.end(); ++it) {
        if (it->unarchiver == unarchiver) {
            PendingDropUnpack pending = *it;
            pendingDropUnpacks.erase(it);
            return pending;
        }
    }
    return std::nullopt;
}

constexpr PCSZ kUnarchiverSetting = "the unarchiver (UnArchiver)";

// The shown name up to its last ".": DATA.V2.ZIP gives DATA.V2.
std::string NameWithoutExtension(const std::string& displayName) {
    size_t dot = displayName.rfind('.');
    return dot == std::string::npos ? displayName : displayName.substr(0, dot);
}

void TestArchive(AppState& state, const std::string& archive) {
    std::string inputs = TestParameters(archive);
    STARTDATA& session = state.programStart.session;
    session.Related = SSF_RELATED_CHILD;
    session.FgBg = SSF_FGBG_FORE;
    session.PgmName = const_cast<PSZ>(state.settings.unarchiver.c_str());
    session.PgmInputs = reinterpret_cast<PBYTE>(inputs.data());
    session.SessionType = SSF_TYPE_WINDOWABLEVIO;
    session.PgmControl = SSF_CONTROL_NOAUTOCLOSE;
    ULONG sessionId = 0;
    PID pid = 0;
    MakeStartDirectoryCurrent(state);
    APIRET rc = DosStartSession(&session, &sessionId, &pid);
    MakeSourceDriveCurrent(state);
    session.PgmName = nullptr;
    session.PgmInputs = nullptr;
    if (rc != NO_ERROR) {
        DosBeep(kFailedStartBeepFrequency, kFailedStartBeepDuration);
        ShowCannotStart(state, state.settings.unarchiver, ChangeSetting(kUnarchiverSetting));
    }
}

bool CreateTargetDirectory(const AppState& state, const std::string& name,
                           const std::string& directory) {
    if (DosCreateDir(directory.c_str(), nullptr) == NO_ERROR)
        return true;
    std::string text =
        "Can't Create Directory for file name\n\"" + name + "\"\nIt may already exist!";
    ShowLaunchError(state, text);
    return false;
}

HAPP StartUnarchiver(AppState& state, const std::string& archive, const std::string& directory) {
    ProgramLaunch launch;
    launch.title = "UnArchiver";
    launch.executable = state.settings.unarchiver;
    launch.category = PROG_WINDOWABLEVIO;
    std::string parameters = UnpackParameters(
        UnarchiverOptions(state.settings.unarchiverParameters), archive, directory);
    MakeStartDirectoryCurrent(state);
    HAPP happ =
        StartProgramRecord(state, state.client, launch, parameters.c_str(), SAF_STARTCHILDAPP);
    MakeSourceDriveCurrent(state);
    if (happ == NULLHANDLE)
        ShowCannotStart(state, launch.executable, ChangeSetting(kUnarchiverSetting));
    return happ;
}

}  // namespace

bool ArchiveCommandAllowed(AppState& state) {
    if (QueryBusy(state)) {
        ShowBusy(state);
        return false;
    }
    return DriveReady(state.sourceDrive) && DriveReady(state.destinationDrive);
}

void UnpackArchive(AppState& state, USHORT command, const DropOrigin& origin) {
    if (!ArchiveCommandAllowed(state))
        return;
    FileRecord* record = origin.singleRecord ? origin.singleRecord : MarkedFile(state);
    if (record == nullptr || RefuseTooLong(state, record))
        return;
    std::string archive = FullNameOf(state, *record);
    if (command == kCommandTestZip) {
        TestArchive(state, archive);
        return;
    }
    std::string directory = state.destinationPath;
    if (command == kCommandUnzipToNewDirectory) {
        std::string name = NameWithoutExtension(record->displayName);
        directory = JoinDirectory(state.destinationPath, name);
        if (!CreateTargetDirectory(state, name, directory))
            return;
    }
    HAPP unarchiver = StartUnarchiver(state, archive, directory);
    if (unarchiver != NULLHANDLE &&
        (origin.singleRecord != nullptr || origin.refreshObjectWindow != NULLHANDLE))
        KeepDropUnpack(unarchiver, *record, origin);
}

void FinishUnpack(AppState& state, HAPP unarchiver) {
    std::optional<PendingDropUnpack> drop = TakeDropUnpack(unarchiver);
    if (FileRecord* record = MarkedFile(state)) {
        state.relocateName = record->displayName;
        Unmark(state, record);
    } else if (drop && !drop->recordName.empty()) {
        state.relocateName = drop->recordName;
    }
    ShowDestination(state, state.destinationDrive, state.destinationPath);
    ShowSourceDrive(state, state.sourceDrive);
    if (state.sourceDrive == state.destinationDrive) {
        state.tree->ShowPath(state.sourceDrive, ShowPathMode::kSource);
        if (RefreshIfDestinationIsSource(state))
            StartRelocateCursor(state, state.relocateName, state.fileContainer);
    }
    WinSetFocus(HWND_DESKTOP, state.fileContainer);
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    if (drop && drop->refreshObjectWindow != NULLHANDLE)
        WinPostMsg(drop->refreshObjectWindow, MSG_OBJECT_REFRESH, nullptr, nullptr);
}
