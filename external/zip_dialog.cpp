/*
 * Runs the modal dialog that names a zip archive in the destination directory and starts the
 * archiver on the marked or dropped entries. ZipDialog keeps a ZipDialogData on its stack and
 * hands it to the dialog, which stores it in QWL_USER. Accept zips either one directory tree, the
 * whole drive, or a list of files; for a list, a temporary file becomes the archiver's standard
 * input during the start. The dialog stays open with Accept disabled until WM_APPTERMINATENOTIFY
 * arrives for that archiver. It then dismisses itself, refreshes the panes, and tells a drop's
 * object window when one is set.
 */
#include "external/zip_dialog.h"

#include <unistd.h>

#include <optional>
#include <vector>

#include "external/archive_commands.h"
#include "external/command_texts.h"
#include "external/launch_support.h"
#include "fileops/workers.h"
#include "panels/container_queries.h"
#include "panels/directory_search.h"
#include "panels/status_texts.h"
#include "resources/program_resources.h"
#include "state/app_state.h"
#include "state/program_windows.h"
#include "state/start_directory.h"

namespace {

using resources::kZipAcceptButtonId;
using resources::kZipCancelButtonId;
using resources::kZipNameFieldId;
using resources::kZipNameListId;

constexpr ULONG kZipHelpPanel = 2530;
// Sets both the name field's text limit and the size of OnAccept's buffer.
constexpr LONG kNameLimit = 261;
// DosFindFirst returns normal files plus those with these attributes. FILE_DIRECTORY is absent, so
// directories are not listed.
constexpr ULONG kZipListAttributes = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
constexpr PCSZ kArchiverSetting = "the archiver (Archiver)";

struct ZipDialogData {
    AppState* state;
    std::string name;      // the archive's name as typed
    std::string listFile;  // while it exists
    // Non-null from a successful start until that archiver's end notification; while set, Accept
    // does nothing.
    HAPP archiver = NULLHANDLE;
    DropOrigin origin;  // a drop's one record and whom to tell at the end
};

ZipDialogData& DataOf(HWND dialog) {
    return *static_cast<ZipDialogData*>(WinQueryWindowPtr(dialog, QWL_USER));
}

void SetPointer(LONG pointer) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
}

void FillArchiveList(HWND dialog, const AppState& state) {
    HWND list = WinWindowFromID(dialog, kZipNameListId);
    std::string pattern = JoinDirectory(state.destinationPath, "*.zip");
    DirectorySearch search;
    search.Run(pattern.c_str(), HDIR_CREATE, kZipListAttributes, [list](const SearchBatch& batch) {
        batch.ForEach([list](const FILEFINDBUF3& entry) {
            // Each name is inserted in sorted position, so the list is alphabetical whatever order
            // the search returns.
            WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(entry.achName));
        });
    });
}

void OnInitDialog(HWND dialog, ZipDialogData* data) {
    WinSetWindowPtr(dialog, QWL_USER, data);
    WinSendDlgItemMsg(dialog, kZipNameFieldId, EM_SETTEXTLIMIT, MPFROMSHORT(kNameLimit), nullptr);
    FillArchiveList(dialog, *data->state);
    // Help is tied to the dialog while it is shown; ZipDialog ties it back to the frame
    // afterwards.
    WinAssociateHelpInstance(data->state->helpInstance, dialog);
}

void OnArchiveChosen(HWND dialog) {
    HWND list = WinWindowFromID(dialog, kZipNameListId);
    SHORT index =
        SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr));
    // With nothing selected the query returns LIT_NONE, a negative index.
    if (index < 0)
        return;
    CHAR text[CCHMAXPATH] = {};
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(index, sizeof text), MPFROMP(text));
    WinSetDlgItemText(dialog, kZipNameFieldId, text);
    HWND field = WinWindowFromID(dialog, kZipNameFieldId);
    SHORT end = static_cast<SHORT>(std::char_traits<char>::length(text));
    // The caret goes to the end of the name, so typing appends to it.
    WinSendMsg(field, EM_SETSEL, MPFROM2SHORT(end, end), nullptr);
    WinSetFocus(HWND_DESKTOP, field);
}

std::vector<FileRecord*> MarkedRecords(const AppState& state) {
    std::vector<FileRecord*> records;
    for (FileRecord* record = FirstSelectedRecord(state.fileContainer); record != nullptr;
         record = NextSelectedRecord(state.fileContainer, record))
        records.push_back(record);
    return records;
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// One line a name, between single quotes. A name holding a line break would
// reach the archiver as two names, so such a selection is refused whole.
bool WriteListFile(const AppState& state, const std::string& listFile,
                   const std::vector<FileRecord*>& records) {
    // Every name is checked before any record is unmarked or anything is written, so a refusal
    // leaves the selection as it was.
    for (FileRecord* record : records) {
        if (!HasLineBreak(record->displayName))
            continue;
        std::string text =
            "Can't zip \"" + std::string(record->displayName) + "\":\nits name holds a line break.";
        ShowLaunchError(state, text);
        return false;
    }
    std::string lines;
    for (FileRecord* record : records) {
        Unmark(state, record);
        // Each entry becomes one quoted line; a file C:\A.TXT is written as 'C:\A.TXT' followed by
        // a newline.
        lines += "'" + FullNameOf(state, *record) + "'\n";
    }
    HFILE file = NULLHANDLE;
    ULONG action = 0;
    // An existing list of the same name is overwritten, not appended to.
    APIRET rc = DosOpen(listFile.c_str(), &file, &action, 0, FILE_NORMAL,
                        OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_REPLACE_IF_EXISTS,
                        OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYWRITE, nullptr);
    if (rc != NO_ERROR)
        return true;  // the read below reports it
    ULONG written = 0;
    DosWrite(file, lines.data(), static_cast<ULONG>(lines.size()), &written);
    DosClose(file);
    return true;
}

// Standard input is the list file for the length of the start, so the
// archiver inherits it; the program's own comes back afterwards.
class ListOnStandardInput {
  public:
    ListOnStandardInput(const AppState& state, const std::string& listFile) {
        HFILE file = NULLHANDLE;
        ULONG action = 0;
        if (DosOpen(listFile.c_str(), &file, &action, 0, FILE_NORMAL,
                    OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                    OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR) {
            ShowLaunchError(state, "Can't open temporary file\n");
            return;
        }
        // saved_ starts as kDupNewHandle, so this duplicates handle 0, standard input, onto a new
        // handle that keeps the program's own input.
        DosDupHandle(0, &saved_);
        HFILE standardInput = 0;
        // Duplicating onto handle 0 makes the list file standard input, after which the file's own
        // handle is no longer needed.
        DosDupHandle(file, &standardInput);
        DosClose(file);
    }
    ~ListOnStandardInput() {
        // saved_ is unchanged only when the open failed, and then there is nothing to restore.
        if (saved_ == kDupNewHandle)
            return;
        HFILE standardInput = 0;
        // Standard input is put back from the saved copy, and the copy is then closed.
        DosDupHandle(saved_, &standardInput);
        DosClose(saved_);
    }
    ListOnStandardInput(const ListOnStandardInput&) = delete;
    ListOnStandardInput& operator=(const ListOnStandardInput&) = delete;

  private:
    HFILE saved_ = kDupNewHandle;
};

enum class ZipForm { kNone, kFiles, kTree };

// The archiver's parameters for what is marked; kNone when the user declined
// to zip the whole drive or the names cannot be listed.
ZipForm ChooseForm(ZipDialogData& data, const std::string& archive, std::string& parameters) {
    AppState& state = *data.state;
    std::vector<FileRecord*> records =
        data.origin.singleRecord ? std::vector{data.origin.singleRecord} : MarkedRecords(state);
    if (records.empty()) {
        ULONG answer = WinMessageBox(
            HWND_DESKTOP, state.frame,
            "No Files or Directories were selected.\nDo you want to Zip the entire Drive?",
            "ZIP QUERY!", kLaunchMessageBoxId, MB_OKCANCEL | MB_QUERY | MB_MOVEABLE);
        if (answer != MBID_OK)
            return ZipForm::kNone;
        // For example, drive 3 gives "C:\", and the whole tree from the root is zipped.
        std::string root = std::string(1, static_cast<char>('@' + state.sourceDrive)) + ":\\";
        parameters = ZipTreeParameters(archive, root);
        return ZipForm::kTree;
    }
    // The first entry that is too long stops the whole zip after its message.
    for (FileRecord* record : records) {
        if (RefuseTooLong(state, record))
            return ZipForm::kNone;
    }
    FileRecord* first = records.front();
    // Only the first record decides: if it is a directory, only its tree is zipped and the other
    // marked entries are not used.
    if ((first->attributes & FILE_DIRECTORY) != 0) {
        Unmark(state, first);
        // "..\" stands for the directory being shown, so the empty part makes the source path
        // itself the tree.
        std::string part = std::string(first->displayName) == "..\\" ? "" : first->displayName;
        // A dropped directory may come from the tree, anywhere on the drive.
        std::string directory = data.origin.singleRecord && !part.empty()
                                    ? FullNameOf(state, *first) + "\\"
                                    : JoinDirectory(state.sourcePath, part);
        parameters = ZipTreeParameters(archive, directory);
        return ZipForm::kTree;
    }
    std::string listFile = ListFileName(state);
    MakeStartDirectoryCurrent(state);
    bool listed = WriteListFile(state, listFile, records);
    MakeSourceDriveCurrent(state);
    // A refused name has already shown its message, so nothing more is done.
    if (!listed)
        return ZipForm::kNone;
    data.listFile = listFile;
    parameters =
        ZipListedParameters(ArchiverListOptions(state.settings.archiverParameters), archive);
    return ZipForm::kFiles;
}

void RemoveListFile(ZipDialogData& data) {
    // An empty name means no list file exists.
    if (data.listFile.empty())
        return;
    DosDelete(data.listFile.c_str());
    data.listFile.clear();
}

HAPP StartArchiver(HWND dialog, ZipDialogData& data, ZipForm form, const std::string& parameters) {
    AppState& state = *data.state;
    ProgramLaunch launch;
    launch.title = "Archiver";
    launch.executable = state.settings.archiver;
    launch.category = PROG_WINDOWABLEVIO;
    MakeStartDirectoryCurrent(state);
    std::optional<ListOnStandardInput> input;
    // Only a file list uses standard input; the tree forms pass everything in the parameters.
    if (form == ZipForm::kFiles)
        input.emplace(state, data.listFile);
    HAPP happ = StartProgramRecord(state, dialog, launch, parameters.c_str(), SAF_STARTCHILDAPP);
    // Reset right after the start, so the program's own standard input is back before the source
    // drive is made current again.
    input.reset();
    MakeSourceDriveCurrent(state);
    return happ;
}

void OnAccept(HWND dialog) {
    ZipDialogData& data = DataOf(dialog);
    AppState& state = *data.state;
    CHAR text[kNameLimit] = {};
    WinQueryDlgItemText(dialog, kZipNameFieldId, sizeof text, text);
    // An empty name, or an archiver that is still running, makes Accept do nothing.
    if (text[0] == '\0' || data.archiver != NULLHANDLE)
        return;
    data.name = text;
    // Kept so the cursor can find the new archive once the list is refreshed.
    state.relocateName = data.name;
    SetPointer(SPTR_WAIT);
    std::string archive = JoinDirectory(state.destinationPath, data.name);
    std::string parameters;
    ZipForm form = ChooseForm(data, archive, parameters);
    // The user declined, or the entries were refused, so the dialog closes as cancelled.
    if (form == ZipForm::kNone) {
        SetPointer(SPTR_ARROW);
        WinDismissDlg(dialog, DID_CANCEL);
        return;
    }
    data.archiver = StartArchiver(dialog, data, form, parameters);
    SetPointer(SPTR_ARROW);
    if (data.archiver == NULLHANDLE) {
        // The list is deleted and the dialog stays open, with Accept still enabled.
        RemoveListFile(data);
        ShowCannotStart(state, state.settings.archiver, ChangeSetting(kArchiverSetting));
        return;
    }
    // Disabled so a second archiver cannot start while the first one runs.
    WinEnableWindow(WinWindowFromID(dialog, kZipAcceptButtonId), FALSE);
}

void OnArchiverEnded(HWND dialog, HAPP happ) {
    ZipDialogData& data = DataOf(dialog);
    // Notifications for other programs, or arriving after this archiver was handled, are ignored.
    if (data.archiver == NULLHANDLE || happ != data.archiver)
        return;
    AppState& state = *data.state;
    data.archiver = NULLHANDLE;
    // Deleted before the dismissal, so the RemoveListFile in ZipDialog finds nothing left to do.
    RemoveListFile(data);
    WinDismissDlg(dialog, DID_OK);
    // The cursor goes to the new archive's name only when the file pane was refreshed because it
    // shows the destination.
    if (RefreshIfDestinationIsSource(state))
        StartRelocateCursor(state, data.name, state.fileContainer);
    ShowDestination(state, state.destinationDrive, state.destinationPath);
    if (data.origin.refreshObjectWindow != NULLHANDLE)
        WinPostMsg(data.origin.refreshObjectWindow, MSG_OBJECT_REFRESH, nullptr, nullptr);
    WinSetFocus(HWND_DESKTOP, state.fileContainer);
}

MRESULT EXPENTRY ZipDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            OnInitDialog(dialog, static_cast<ZipDialogData*>(PVOIDFROMMP(mp2)));
            // FALSE leaves the focus where the dialog manager puts it.
            return MRFROMLONG(FALSE);
        case WM_CONTROL:
            if (SHORT1FROMMP(mp1) == kZipNameListId && SHORT2FROMMP(mp1) == LN_SELECT)
                OnArchiveChosen(dialog);
            return MRFROMLONG(0);
        case WM_COMMAND:
            if (SHORT1FROMMP(mp1) == kZipAcceptButtonId)
                OnAccept(dialog);
            else if (SHORT1FROMMP(mp1) == kZipCancelButtonId || SHORT1FROMMP(mp1) == DID_CANCEL)
                WinDismissDlg(dialog, DID_CANCEL);
            return MRFROMLONG(0);
        case WM_HELP:
            WinSendMsg(DataOf(dialog).state->helpInstance, HM_DISPLAY_HELP,
                       MPFROMSHORT(kZipHelpPanel), MPFROMSHORT(HM_RESOURCEID));
            return MRFROMLONG(0);
        case WM_APPTERMINATENOTIFY:
            // mp1 holds the handle of the application that ended.
            OnArchiverEnded(dialog, static_cast<HAPP>(LONGFROMMP(mp1)));
            return MRFROMLONG(0);
        default:
            return WinDefDlgProc(dialog, msg, mp1, mp2);
    }
}

}  // namespace

std::string ListFileName(const AppState& state) {
    // The process id keeps running copies apart; pid 42 gives "bvlist.42" in the program
    // directory.
    return JoinDirectory(state.programDirectory, "bvlist." + std::to_string(getpid()));
}

void ZipDialog(AppState& state, const DropOrigin& origin) {
    if (!ArchiveCommandAllowed(state))
        return;
    // `data` lives on this stack for as long as the dialog, because WinDlgBox blocks until the
    // dialog is dismissed.
    ZipDialogData data{&state, {}, {}, NULLHANDLE, origin};
    WinDlgBox(HWND_DESKTOP, state.frame, ZipDialogProc, NULLHANDLE, resources::kZipNameDialogId,
              &data);
    // Closed while the archiver still runs: the archiver has the list open
    // as its standard input and reads on, so the file can go now.
    RemoveListFile(data);
    // Help goes back to the main window once the dialog is gone.
    WinAssociateHelpInstance(state.helpInstance, state.frame);
}
