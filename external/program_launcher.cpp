/*
 * Starts outside programs on the file pane's entered or marked file. Each public entry except
 * OpenFile first returns while a job is busy, then takes the marked record, refuses paths that are
 * too long, and builds a ProgramLaunch for StartProgramRecord. Several starts run with the start
 * directory made current, and the source drive is made current again afterwards. OpenFile chooses
 * by extension: a viewer-table entry first, then the built-in zip viewer for "zip", then running
 * .exe, .cmd and .bat files themselves, else viewer entry 0. A failed start ends in
 * ShowCannotStart, which names the setting to change.
 */
#include "external/program_launcher.h"

#include "external/command_texts.h"
#include "external/launch_support.h"
#include "external/zip_viewer.h"
#include "fileops/busy.h"
#include "fileops/workers.h"
#include "panels/source_directory.h"
#include "panels/status_texts.h"
#include "state/app_state.h"
#include "state/settings_profile.h"
#include "state/start_directory.h"

namespace {

// Returns true, after showing the busy message, when a job is running; the caller then does
// nothing.
bool Busy(AppState& state) {
    if (!QueryBusy(state))
        return false;
    ShowBusy(state);
    return true;
}

void StartViewer(AppState& state, ULONG entry, const std::string& fullName) {
    std::string viewer = state.settings.viewers.Program(entry);
    ViewerCommand command = ViewerCommandFor(viewer, fullName, state.commandShell);
    ProgramLaunch launch;
    launch.title = "Viewer";
    launch.executable = command.executable;
    // Only the viewer command decides whether the viewer's window is shown or hidden.
    launch.windowFlags = command.hidden ? SWP_HIDE : SWP_ACTIVATE;
    MakeStartDirectoryCurrent(state);
    // The parameters travel with the call instead of in the record, and SAF_STARTCHILDAPP starts
    // the viewer as a child of this program.
    HAPP happ = StartProgramRecord(state, state.fileContainer, launch, command.parameters.c_str(),
                                   SAF_STARTCHILDAPP);
    MakeSourceDriveCurrent(state);
    if (happ == NULLHANDLE) {
        // The message names the table entry by its extension, since that is the row the user must
        // edit.
        std::string setting =
            "the viewer of \"" + state.settings.viewers.Extension(entry) + "\" in the viewer table";
        ShowCannotStart(state, viewer, ChangeSetting(setting));
    }
}

enum class FileProgram { kExecutable, kCommandFile };

// A program or command file of the file pane runs in its own directory.
void RunFileItself(AppState& state, const std::string& fullName, FileProgram kind) {
    ProgramLaunch launch;
    launch.title = "Viewer";
    // The file runs with the pane's source directory as its start-up directory, even though the
    // start directory is current during the call.
    launch.startupDirectory = state.sourcePath;
    if (kind == FileProgram::kCommandFile) {
        launch.executable = state.commandShell;
        // /K keeps the command shell open after the command file ends, so its output stays
        // visible.
        launch.parameters = "/K " + Quoted(fullName);
    } else {
        launch.executable = fullName;
    }
    MakeStartDirectoryCurrent(state);
    HAPP happ =
        StartProgramRecord(state, state.fileContainer, launch, nullptr, SAF_INSTALLEDCMDLINE);
    MakeSourceDriveCurrent(state);
    if (happ == NULLHANDLE)
        ShowCannotStart(state, launch.executable, "Only programs of this system can run.");
}

// The editor, the search tool and the user programs: the category and the
// way a file name is passed follow the program's type.
ProgramLaunch TypedLaunch(const std::string& title, const std::string& program,
                          const std::string& parameters, const std::optional<std::string>& file) {
    ProgramLaunch launch;
    launch.title = title;
    launch.executable = program;
    ProgramKind kind = KindOfProgram(program);
    launch.category = kind.category;
    launch.parameters = parameters;
    // The file argument is appended directly after the setting's parameters, in the form
    // FileArgument chooses for the program's kind.
    if (file)
        launch.parameters += FileArgument(*file, kind);
    return launch;
}

// Starts with the parameters in the record; the marked record is unmarked
// whether or not the program started.
void StartTypedLaunch(AppState& state, const ProgramLaunch& launch, FileRecord* record,
                      const std::string& program, const std::string& setting) {
    HAPP happ =
        StartProgramRecord(state, state.fileContainer, launch, nullptr, SAF_INSTALLEDCMDLINE);
    // The source drive is made current here even when the caller did not change it, so every typed
    // start ends the same way.
    MakeSourceDriveCurrent(state);
    Unmark(state, record);
    if (happ == NULLHANDLE)
        ShowCannotStart(state, program, ChangeSetting(setting));
}

// A root destination ("D:\\") reaches the viewer without its backslash.
std::string ViewerDestination(const std::string& destination) {
    // Only an exact drive root is shortened: "D:\" becomes "D:", while "D:\ZIPS" is left as it is.
    if (destination.size() == 3 && destination[1] == ':' && destination[2] == '\\')
        return destination.substr(0, 2);
    return destination;
}

// Returns when the viewer's window has been closed; the archive may have
// lost members and the destination gained files meanwhile.
void OpenZipViewer(AppState& state, const std::string& archive) {
    MakeStartDirectoryCurrent(state);
    const Settings& settings = state.settings;
    ZipViewerSetup setup;
    setup.title = "Zip Viewer";
    setup.archiveName = archive;
    setup.destination = ViewerDestination(state.destinationPath);
    setup.startDirectory = state.programDirectory;
    setup.viewers = settings.viewers;
    setup.unarchiver = settings.unarchiver;
    setup.archiver = settings.archiver;
    setup.commandShell = state.commandShell;
    setup.helpInstance = state.helpInstance;
    setup.owner = state.frame;
    ZipViewer viewer;
    RunZipViewer(viewer, std::move(setup));
    // The viewer is destroyed as soon as RunZipViewer returns.
    DestroyZipViewer(viewer);
    MakeSourceDriveCurrent(state);
    // Refilling rebuilds the file list's records, so callers keep a name to relocate to instead of
    // a record pointer.
    RefillSourceDirectory(state);
    ShowSourceDrive(state, state.sourceDrive);
    ShowDestination(state, state.destinationDrive, state.destinationPath);
    WinSetFocus(HWND_DESKTOP, state.fileContainer);
}

std::optional<std::string> MarkedFullName(const AppState& state, const FileRecord* record) {
    if (record == nullptr)
        return std::nullopt;
    return FullNameOf(state, *record);
}

}  // namespace

void OpenFile(AppState& state, FileRecord* record) {
    // Saved first, because the zip branch refills the list and the record cannot be used after it.
    state.relocateName = record->displayName;
    std::string fullName = FullNameOf(state, *record);
    std::string extension = ViewerExtension(record->displayName);
    // The table is searched first, so a "zip" entry in it takes precedence over the built-in
    // viewer.
    std::optional<ULONG> entry = FindViewerEntry(state.settings.viewers, extension);
    if (entry) {
        StartViewer(state, *entry, fullName);
    } else if (EqualIgnoringCase(extension, "zip")) {
        // The record keeps its mark; the cursor goes back to it afterwards.
        OpenZipViewer(state, fullName);
        // The cursor returns to the saved name once the list has been refilled; the record itself
        // is gone.
        StartRelocateCursor(state, state.relocateName, state.fileContainer);
        return;
    } else if (EqualIgnoringCase(extension, "exe")) {
        RunFileItself(state, fullName, FileProgram::kExecutable);
    } else if (EqualIgnoringCase(extension, "cmd") || EqualIgnoringCase(extension, "bat")) {
        RunFileItself(state, fullName, FileProgram::kCommandFile);
    } else {
        // Any extension not otherwise handled goes to viewer entry 0.
        StartViewer(state, 0, fullName);
    }
    // Reached on every branch except the zip one, which returns early.
    Unmark(state, record);
}

void ForceZipViewer(AppState& state) {
    if (Busy(state))
        return;
    FileRecord* record = MarkedFile(state);
    if (record == nullptr || RefuseTooLong(state, record))
        return;
    // Looked up while the record is still valid; the record may not survive the built-in viewer.
    std::optional<ULONG> entry = FindViewerEntry(state.settings.viewers, "zip");
    // Kept before the viewer: its end refills the list and frees the record.
    state.relocateName = record->displayName;
    if (entry) {
        StartViewer(state, *entry, FullNameOf(state, *record));
        Unmark(state, record);
    } else {
        Unmark(state, record);
        OpenZipViewer(state, FullNameOf(state, *record));
    }
    StartRelocateCursor(state, state.relocateName, state.fileContainer);
}

void EditFile(AppState& state) {
    if (Busy(state))
        return;
    FileRecord* record = MarkedFile(state);
    // A null record passes RefuseTooLong, and the editor then starts without a file.
    if (RefuseTooLong(state, record))
        return;
    const Settings& settings = state.settings;
    ProgramLaunch launch = TypedLaunch("Editor", settings.editorName, settings.editorParameters,
                                       MarkedFullName(state, record));
    MakeStartDirectoryCurrent(state);
    StartTypedLaunch(state, launch, record, settings.editorName, "the editor (EdName)");
}

void RunSearchTool(AppState& state) {
    if (Busy(state))
        return;
    FileRecord* record = MarkedFile(state);
    if (RefuseTooLong(state, record))
        return;
    const Settings& settings = state.settings;
    // A marked file is searched for by its name alone, without the setting;
    // a name beginning with "-" goes with its drive and path, which the
    // program cannot take for an option.
    std::optional<std::string> name;
    // With nothing marked, `name` stays empty and no file argument is added.
    if (record != nullptr)
        name = record->displayName[0] == '-' ? FullNameOf(state, *record) : record->displayName;
    // With a marked file, the setting's parameters are dropped and only the name is passed. With
    // none, the setting's parameters are used alone.
    ProgramLaunch launch = record != nullptr
                               ? TypedLaunch("SEARCH Tool", settings.searchToolName, "", name)
                               : TypedLaunch("SEARCH Tool", settings.searchToolName,
                                             settings.searchToolParameters, std::nullopt);
    StartTypedLaunch(state, launch, record, settings.searchToolName,
                     "the search tool (SearchToolName)");
}

void RunUserProgram(AppState& state, ULONG number) {
    // `number` is 1-based, so 0 and anything above kUserProgramCount are ignored.
    if (Busy(state) || number < 1 || number > kUserProgramCount)
        return;
    const UserProgram& user = state.settings.userPrograms[number - 1];
    // Its menu item is disabled; the accelerator alone still arrives here.
    if (user.program.empty())
        return;
    FileRecord* record = MarkedFile(state);
    if (RefuseTooLong(state, record))
        return;
    ProgramLaunch launch =
        TypedLaunch(user.menuName, user.program, user.parameters, MarkedFullName(state, record));
    launch.startupDirectory = user.directory;
    // A command file is run through the command shell, hidden, with CommandFileParameters
    // combining its name and the parameters.
    if (EndsInCmd(launch.executable)) {
        launch.parameters = CommandFileParameters(launch.executable, launch.parameters);
        launch.executable = state.commandShell;
        launch.windowFlags = SWP_HIDE;
    }
    std::string setting =
        "user program " + std::to_string(number) + " (User" + std::to_string(number) + "Prog)";
    // The start directory is not made current here; the program starts in the directory its
    // setting names.
    StartTypedLaunch(state, launch, record, user.program, setting);
}

void PrintFile(AppState& state) {
    if (Busy(state))
        return;
    FileRecord* record = MarkedFile(state);
    if (record == nullptr || RefuseTooLong(state, record))
        return;
    // /C makes the shell end after the copy, and copying to PRN sends the file to the printer
    // device.
    std::string inputs = "/C copy " + Quoted(FullNameOf(state, *record)) + " PRN";
    STARTDATA& session = state.programStart.session;
    // An independent, background, invisible session: nothing waits for it and no window is shown.
    session.Related = SSF_RELATED_INDEPENDENT;
    session.FgBg = SSF_FGBG_BACK;
    session.PgmName = const_cast<PSZ>(state.commandShell.c_str());
    session.PgmInputs = reinterpret_cast<PBYTE>(inputs.data());
    session.SessionType = SSF_TYPE_DEFAULT;
    session.PgmControl = SSF_CONTROL_INVISIBLE;
    ULONG sessionId = 0;
    PID pid = 0;
    // A failed start only beeps; no message box appears.
    if (DosStartSession(&session, &sessionId, &pid) != NO_ERROR)
        DosBeep(kFailedStartBeepFrequency, kFailedStartBeepDuration);
    // Cleared because `inputs` is about to go out of scope and the command shell's string must not
    // stay referenced.
    session.PgmName = nullptr;
    session.PgmInputs = nullptr;
    Unmark(state, record);
}

void CreateDesktopObject(AppState& state) {
    if (Busy(state))
        return;
    FileRecord* record = MarkedFile(state);
    // Directories are skipped without a message.
    if (record == nullptr || (record->attributes & FILE_DIRECTORY) != 0 ||
        RefuseTooLong(state, record))
        return;
    std::string setup = "EXENAME=" + SetupStringValue(FullNameOf(state, *record)) +
                        ";STARTUPDIR=" + SetupStringValue(state.sourcePath) + ";";
    // The object is placed on the desktop with the file's display name as its title. The record
    // keeps its mark afterwards, unlike the other commands.
    HOBJECT object = WinCreateObject("WPProgram", record->displayName, setup.c_str(),
                                     "<WP_DESKTOP>", CO_FAILIFEXISTS);
    // Any failed creation, whatever its cause, shows this one warning.
    if (object == NULLHANDLE) {
        WinMessageBox(HWND_DESKTOP, state.frame, "Could Not Create Desktop Object.", "Error",
                      kLaunchMessageBoxId, MB_OK | MB_WARNING | MB_MOVEABLE);
    }
}
