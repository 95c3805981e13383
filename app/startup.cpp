// Start-up in its fixed order: where the program started, the first half of
// the settings, the single-instance test, the main window with its help, bars
// and panes, the first fills, the object window's thread, then the loop.
#include "app/startup.h"

#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "app/host_start.h"
#include "app/startup_settings.h"
#include "fileops/busy.h"
#include "fileops/drive_services.h"
#include "fileops/workers.h"
#include "mainwin/command_table.h"
#include "mainwin/drive_list.h"
#include "mainwin/main_window_proc.h"
#include "mainwin/object_window.h"
#include "mainwin/profile_problem_report.h"
#include "mainwin/view_marks.h"
#include "panels/directory_tree.h"
#include "panels/drag_rules.h"
#include "panels/drive_bar.h"
#include "panels/drive_button_drop.h"
#include "panels/file_container_proc.h"
#include "panels/file_list.h"
#include "panels/layout.h"
#include "panels/source_directory.h"
#include "panels/status_lines.h"
#include "panels/status_texts.h"
#include "panels/window_parts.h"
#include "resources/dialog_resources.h"
#include "resources/program_icon.h"
#include "resources/program_resources.h"
#include "state/app_state.h"
#include "state/fill_gate.h"
#include "state/settings_profile.h"

namespace {

constexpr ULONG kMainFrameFlags = 0x4000DC3F;
constexpr PCSZ kInstanceSemaphore = "\\SEM32\\BREVANTO";
constexpr PCSZ kHelpLibrary = "Brevanto.hlp";
constexpr ULONG kMessageBoxId = 508;

void RegisterProgramResources(HAB hab) {
    resources::RegisterMainMenu();
    resources::RegisterMainAccelerators();
    resources::RegisterHelpTables();
    RegisterMainWindowHelp();
    resources::RegisterZipNameDialog();
    resources::RegisterZipViewerMenu();
    resources::RegisterFileDialogs();
    resources::RegisterProgramIcon();
    resources::RegisterSettingsDialogs();
    resources::RegisterUtilityDialogs();
    resources::RegisterProductBitmap();
    ContainerRegisterClass(hab);
}

char DriveLetter(ULONG drive) {
    return static_cast<char>('@' + drive);
}

void ReadStartPlace(AppState& state) {
    ULONG driveMap = 0;
    DosQueryCurrentDisk(&state.startDrive, &driveMap);
    BYTE directory[CCHMAXPATH] = {};
    ULONG length = sizeof directory;
    DosQueryCurrentDir(0, directory, &length);
    state.startDirectory = reinterpret_cast<const char*>(directory);
    state.programDirectory = std::string(1, DriveLetter(state.startDrive)) + ":\\";
    state.programDirectory += state.startDirectory;
    // The start directory may lie under no drive; the program's own files are
    // then reached by this path only.
    std::error_code ignored;
    state.startHostDirectory = std::filesystem::current_path(ignored).string();
}

void DetectSecondInstance(AppState& state) {
    APIRET rc = DosCreateMutexSem(kInstanceSemaphore, &state.instanceSemaphore, 0, FALSE);
    state.secondInstance = rc == ERROR_DUPLICATE_NAME;
}

void ReadCommandShell(AppState& state) {
    PCSZ shell = nullptr;
    state.commandShell = DosScanEnv("OS2_SHELL", &shell) == NO_ERROR && shell ? shell : "cmd.exe";
}

void CreateHelp(AppState& state) {
    HELPINIT init{};
    init.cb = sizeof init;
    init.phtHelpTable = HELPTABLE_RESOURCE(resources::kHelpTableId);
    init.pszHelpWindowTitle = const_cast<PSZ>("Brevanto Help");
    init.fShowPanelId = CMIC_HIDE_PANEL_ID;
    init.pszHelpLibraryName = const_cast<PSZ>(kHelpLibrary);
    state.helpInstance = WinCreateHelpInstance(state.hab, &init);
    if (state.helpInstance == NULLHANDLE) {
        WinMessageBox(HWND_DESKTOP, state.frame, "Can't find Brevanto.hlp\nHelp not available",
                      "ERROR!", kMessageBoxId, MB_OK | MB_ERROR);
        return;
    }
    WinAssociateHelpInstance(state.helpInstance, state.client);
}

// Steps 9 to 12: the frame, the tool button size, the command line and help.
void CreateMainFrameAndHelp(AppState& state, int argc, char** argv) {
    CreateMainFrame(state, kMainFrameFlags, MainWindowProc);
    state.menu = WinWindowFromID(state.frame, FID_MENU);
    USHORT buttonSize = ToolButtonSize(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN));
    state.layout.toolButtonWidth = buttonSize;
    state.layout.toolButtonHeight = buttonSize;
    CommandLine line = ParseCommandLine(argc, argv);
    state.defaultPositions = line.defaultPositions;
    state.commandLineSource = line.directory;
    ReadCommandShell(state);
    CreateHelp(state);
}

// Sized once a pixel lower and back, so that the frame lays out its controls.
void FormatHiddenFrame(HWND frame) {
    WinSetWindowPos(frame, NULLHANDLE, 0, 0, 0, 0, SWP_HIDE);
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    WinSetWindowPos(frame, NULLHANDLE, 0, 0, swp.cx, swp.cy - 1, SWP_SIZE);
    WinSetWindowPos(frame, NULLHANDLE, 0, 0, swp.cx, swp.cy, SWP_SIZE);
}

void ShowFrame(AppState& state) {
    if (!state.defaultPositions) {
        WinRestoreWindowPos(kWindowStateApplication,
                            state.secondInstance ? "AltPosition" : "Position", state.frame);
    }
    WinSetWindowPos(state.frame, NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE | SWP_SHOW);
}

// Step 19: the reference size and the first split of the width.
void SplitClientArea(AppState& state) {
    LayoutState& layout = state.layout;
    SWP client{};
    WinQueryWindowPos(state.client, &client);
    layout.referenceWidth = client.cx;
    layout.referenceHeight = client.cy;
    LONG barsWidth = layout.toolPair.width + layout.drivePair.width;
    LONG barsHeight = layout.toolPair.height + layout.drivePair.height;
    layout.leftShare = state.settings.dividerPos != 0 ? static_cast<LONG>(state.settings.dividerPos)
                                                      : (layout.referenceWidth - barsWidth) / 3;
    layout.treePaneHeight = layout.referenceHeight - barsHeight;
    layout.filePaneHeight = layout.treePaneHeight;
    layout.rightShare = layout.referenceWidth - layout.leftShare - barsWidth;
}

// A stored source directory that is gone, cannot be read or is relative
// gives way to its nearest parent that can be listed, so that the file pane
// never starts empty under a title that names nothing. The stored value
// itself stays, to be saved back as the user set it.
void StartInAListableDirectory(AppState& state) {
    if (!state.storedSource.present)
        return;
    std::string stored = state.storedSource.directoryPart;
    std::string directory = stored.empty() || stored[0] == '\\' ? stored : "\\" + stored;
    std::string nearest = NearestListableDirectory(state.sourceDrive, directory);
    if (nearest == stored)
        return;
    state.storedSource.directoryPart = nearest;
    state.sourcePath = SourcePathText(state.sourceDrive, nearest);
}

// A directory on the command line stands in for the stored source in this
// run only; "DSource" keeps its value.
void TakeCommandLineSource(AppState& state) {
    std::string& source = *state.commandLineSource;
    state.storedSource = NormaliseStoredDirectory(source, static_cast<ULONG>(source.size() + 1));
    if (state.storedSource.drive != 0)
        state.sourceDrive = state.storedSource.drive;
}

// Steps 20 to 24: the panes, with the source checked before the file pane
// takes its title.
void CreatePanesAndPlaces(AppState& state) {
    CreatePane(state, Pane::kTree);
    if (state.commandLineSource)
        TakeCommandLineSource(state);
    if (!DriveReady(state.sourceDrive)) {
        state.sourceDrive = state.startDrive;
        state.storedSource = {};
    }
    std::string storedText = state.commandLineSource.value_or(state.settings.defaultSource);
    state.sourcePath =
        state.storedSource.present ? storedText : SourcePathText(state.sourceDrive, "");
    StartInAListableDirectory(state);
    CreatePane(state, Pane::kFiles);
    if (state.storedDestination.present) {
        ShowDestination(
            state, state.destinationDrive,
            SourcePathText(state.destinationDrive, state.storedDestination.directoryPart));
    } else {
        ShowDestination(state, state.sourceDrive, state.sourcePath);
    }
    WinSetWindowULong(state.fileContainer, QWL_USER, kOwnFilePaneMarker);
    SubclassFileContainer(state);
}

// Step 27; returns whether "StatusBar2" was restored.
bool RestorePaneAndBarStates(AppState& state) {
    if (state.defaultPositions)
        return false;
    WinRestoreWindowPos(kWindowStateApplication, "Directories", state.treeContainer);
    WinRestoreWindowPos(kWindowStateApplication, "Files", state.fileContainer);
    WinRestoreWindowPos(kWindowStateApplication, "StatusBar1", StatusLineWindow(state, 1));
    bool statusBar2 = WinRestoreWindowPos(kWindowStateApplication, "StatusBar2",
                                          StatusLineWindow(state, 2)) != FALSE;
    WinRestoreWindowPos(kWindowStateApplication, "Toolbar", state.toolBarWindow);
    WinRestoreWindowPos(kWindowStateApplication, "Drivebar", state.driveBarWindow);
    return statusBar2;
}

// Steps 28 to 32: the highlight colour, the title fonts and colours.
void StyleTitles(AppState& state, HINI profile, bool statusBar2Restored) {
    LONG highlight = SYSCLR_HILITEBACKGROUND;
    WinSetPresParam(state.fileContainer, PP_HILITEBACKGROUNDCOLORINDEX, sizeof highlight,
                    &highlight);
    Settings& settings = state.settings;
    settings.activeTitleColor = 0x8CBCDC;
    settings.passiveTitleColor = 0xDCDCDC;
    if (statusBar2Restored) {
        ReadTitleSettings(profile, state);
        if (!settings.treeTitleFont.empty())
            SetPaneTitleFont(state, Pane::kTree, settings.treeTitleFont);
        if (!settings.filesTitleFont.empty())
            SetPaneTitleFont(state, Pane::kFiles, settings.filesTitleFont);
    }
    PrfCloseProfile(profile);
    SetPaneTitleColours(state, Pane::kTree, kPassiveTitleForeground, settings.passiveTitleColor);
    SetPaneTitleColours(state, Pane::kFiles, kActiveTitleForeground, settings.activeTitleColor);
}

// Steps 33 to 42: the first layout and the first fills of both panes. The
// whole window is painted before the file list is read, and the list fills
// on a thread of its own behind it: however many entries the source holds,
// its records neither delay the first frame nor compete with it.
void FillPanes(AppState& state) {
    state.readyFlags.Reset();
    state.readyFlags.Set(kReadyAllWindows);
    PlaceAll(state);
    ShowSourceDrive(state, state.sourceDrive);
    state.tree = new DirectoryTree(state.treeContainer, state.sourceDrive, &state);
    state.tree->ShowPath(state.sourceDrive, ShowPathMode::kSource);
    state.fileList = new FileList(state.fileContainer, state.sourceDrive);
    ApplyStoredViewAndSort(state);
    // The directory is set here, before the object window's thread makes
    // the start drive current to load the settings from there.
    state.fileList->SetDirectory(
        state.storedSource.present ? state.storedSource.directoryPart.c_str() : nullptr,
        state.sourceDrive);
    state.readyFlags.Set(kReadyTreeFilled);
    // The selection line is written once the list is known; until then it
    // is empty rather than the line's first placeholder.
    state.statusLines->SetLine2Text("");
    WinUpdateWindow(state.frame);
    StartFillFiles(state, std::nullopt);
}

void RegisterDesktopObject() {
    WinCreateObject("WPProgram", "Brevanto", DesktopObjectSetup(RunningProgramName()).c_str(),
                    "<WP_DESKTOP>", 0);
}

void RunMessageLoop(HAB hab) {
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
}

// The windows go with the message queue, and with them the list's records:
// refills and cursor relocations still reading them end first (their
// messages to this thread are served while it waits).
void WaitForListWork(AppState& state) {
    FillTurn last(state.fileListGate);
}

}  // namespace

USHORT ToolButtonSize(LONG screenWidth) {
    return screenWidth > 800 ? 37 : 29;
}

std::string DesktopObjectSetup(const std::string& program) {
    return "PROGTYPE=PM;EXENAME=" + program + ";OBJECTID=<BV_FILEMANAGER>";
}

int RunBrevanto(AppState& state, int argc, char** argv) {
    state.dropRequestSize = kDropRequestSize;
    state.hab = WinInitialize(0);
    state.hmq = WinCreateMsgQueue(state.hab, 0);
    RegisterProgramResources(state.hab);
    ReadStartPlace(state);
    HINI profile = ReadStartupSettings(state.hab, state);
    DetectSecondInstance(state);
    SetMainWindowState(state);
    SetDriveButtonDragHandler(DriveButtonDragMessage);
    CreateMainFrameAndHelp(state, argc, argv);
    CreateStatusLines(state);
    FormatHiddenFrame(state.frame);
    ShowFrame(state);
    // The first moment there is a window to speak through; the profile was
    // read before.
    TellProfileProblems(state.frame);
    CreateToolBar(state);
    RebuildDriveList(state, DriveListBuild::kFirst);
    SplitClientArea(state);
    CreatePanesAndPlaces(state);
    bool statusBar2Restored = RestorePaneAndBarStates(state);
    StyleTitles(state, profile, statusBar2Restored);
    FillPanes(state);
    StartObjectWindowThread(state, RunObjectWindow);
    if (state.settings.toolBarPos & 0x02)
        ToggleToolBar(state);
    WinSetFocus(HWND_DESKTOP, state.fileContainer);
    state.lastFocus = state.fileContainer;
    RegisterDesktopObject();
    CreateBusyLocks(state);
    RunMessageLoop(state.hab);
    WaitForListWork(state);
    TellProfileProblems(NULLHANDLE);
    WinDestroyMsgQueue(state.hmq);
    WinTerminate(state.hab);
    return 0;
}
