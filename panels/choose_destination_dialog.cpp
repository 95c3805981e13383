// Choose Destination (2300) with its own directory tree of the drop drive.
#include "panels/choose_destination_dialog.h"

#include <cstring>
#include <memory>
#include <string>

#include "fileops/tree_walk.h"
#include "panels/directory_tree.h"
#include "panels/file_dialog_support.h"
#include "panels/operation_paths.h"
#include "resources/file_dialog_ids.h"
#include "state/app_state.h"

using namespace resources;

namespace {

constexpr USHORT kTreeHelpPanel = 1000;

struct Operation {
    ULONG radioId;
    USHORT flag;
    USHORT helpPanel;
};
constexpr Operation kOperations[] = {
    {kDestinationCopy, kDropCopy, 2110},     {kDestinationMove, kDropMove, 2120},
    {kDestinationZip, kDropZip, 2530},       {kDestinationUnzip, kDropUnzip, 2540},
    {kDestinationAppend, kDropAppend, 2115},
};

struct DestinationDialog {
    DropRequest* request;
    ULONG dropDrive;
    std::unique_ptr<DirectoryTree> tree;
};

DestinationDialog& DialogData(HWND hwndDlg) {
    return *static_cast<DestinationDialog*>(DialogParams(hwndDlg).extra);
}

const Operation& CheckedOperation(HWND hwndDlg) {
    for (const Operation& operation : kOperations) {
        if (WinQueryButtonCheckstate(hwndDlg, operation.radioId))
            return operation;
    }
    return kOperations[1];
}

// Only a copy renames with a pattern.
void EnablePattern(HWND hwndDlg, bool enable) {
    WinEnableControl(hwndDlg, kDestinationPattern, enable);
    WinEnableControl(hwndDlg, kDestinationPatternLabel, enable);
}

void CopyText(CHAR (&buffer)[kPathBufferSize], const std::string& text) {
    size_t length = std::min<size_t>(text.size(), kPathBufferSize - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

void InitDestination(HWND hwndDlg) {
    DestinationDialog& data = DialogData(hwndDlg);
    AppState& state = DialogState(hwndDlg);
    bool copy = (data.request->flags & kDropCopy) != 0;
    WinCheckButton(hwndDlg, copy ? kDestinationCopy : kDestinationMove, 1);
    EnablePattern(hwndDlg, copy);

    std::string target = data.request->targetPath;
    SetupField(hwndDlg, kDestinationTarget, OnDrive(data.dropDrive, target), FieldCursor::kEnd);
    SetupField(hwndDlg, kDestinationPattern, "*", FieldCursor::kStart);

    HWND container = WinWindowFromID(hwndDlg, kDestinationTree);
    WinShowWindow(container, FALSE);
    data.tree = std::make_unique<DirectoryTree>(container, data.dropDrive, &state);
    data.tree->FillLevel();
    if (!target.empty())
        data.tree->ShowPath(data.dropDrive, ShowPathMode::kSource, target.c_str());
    WinShowWindow(container, TRUE);
}

void OnTreeEnter(HWND hwndDlg, PRECORDCORE record) {
    DestinationDialog& data = DialogData(hwndDlg);
    DirRecord* directory = data.tree->DirectoryToEnter(record);
    if (!directory)
        return;
    // Entering rebuilds the tree and frees the record: keep its path first.
    std::string path = directory->fullPath;
    EnterDirectory(*data.tree, record, data.dropDrive);
    WinSetDlgItemText(hwndDlg, kDestinationTarget, OnDrive(data.dropDrive, path).c_str());
}

MRESULT OnTreeNotification(HWND hwndDlg, USHORT code, MPARAM info) {
    DestinationDialog& data = DialogData(hwndDlg);
    switch (code) {
        case CN_ENTER:
            if (auto* enter = static_cast<NOTIFYRECORDENTER*>(PVOIDFROMMP(info));
                enter && enter->pRecord)
                OnTreeEnter(hwndDlg, enter->pRecord);
            break;
        case CN_EXPANDTREE:
            if (info && data.tree) {
                data.tree->AfterExpand(static_cast<PRECORDCORE>(PVOIDFROMMP(info)));
                ClearProgrammaticExpansion();
            }
            break;
        case CN_COLLAPSETREE:
            if (info && data.tree)
                data.tree->CollapseDirectory(static_cast<PRECORDCORE>(PVOIDFROMMP(info)));
            break;
        case CN_HELP:
            ShowHelpPanel(DialogState(hwndDlg), kTreeHelpPanel);
            break;
        default:
            break;
    }
    return nullptr;
}

void AcceptChoice(HWND hwndDlg) {
    DropRequest& request = *DialogData(hwndDlg).request;
    USHORT flags = CheckedOperation(hwndDlg).flag;
    if (WinQueryButtonCheckstate(hwndDlg, kDestinationReplace))
        flags |= kDropReplace;
    // A drop rendered for another copy still owes that copy its refresh.
    request.flags = static_cast<USHORT>(flags | (request.flags & kDropRendered));
    std::string target = FieldText(hwndDlg, kDestinationTarget);
    CopyText(request.targetPath, target);
    request.targetLength = static_cast<USHORT>(std::strlen(request.targetPath));
    CopyText(request.targetName, FieldText(hwndDlg, kDestinationPattern));
    WinDismissDlg(hwndDlg, DID_OK);
}

void Cancel(HWND hwndDlg) {
    DropRequest& request = *DialogData(hwndDlg).request;
    request.flags = static_cast<USHORT>(kDropCancelled | (request.flags & kDropRendered));
    WinDismissDlg(hwndDlg, DID_CANCEL);
}

MRESULT OnControl(HWND hwndDlg, USHORT id, USHORT code, MPARAM info) {
    if (id == kDestinationTree)
        return OnTreeNotification(hwndDlg, code, info);
    if (code == BN_CLICKED && id != kDestinationReplace)
        EnablePattern(hwndDlg, id == kDestinationCopy);
    return nullptr;
}

// The Help button names the checked operation's panel; the Help key the
// dialog's own.
MRESULT OnHelp(HWND hwndDlg, MPARAM mp2) {
    bool fromButton = SHORT1FROMMP(mp2) == CMDSRC_PUSHBUTTON;
    ShowHelpPanel(DialogState(hwndDlg),
                  fromButton ? CheckedOperation(hwndDlg).helpPanel : kTreeHelpPanel);
    return nullptr;
}

MRESULT DestinationProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            KeepDialogParams(hwndDlg, mp2);
            InitDestination(hwndDlg);
            return MRFROMLONG(FALSE);
        case WM_CONTROL:
            return OnControl(hwndDlg, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), mp2);
        case WM_COMMAND:
            if (SHORT1FROMMP(mp1) == kDestinationOk)
                AcceptChoice(hwndDlg);
            else
                Cancel(hwndDlg);
            return nullptr;
        case WM_HELP:
            return OnHelp(hwndDlg, mp2);
        case WM_DESTROY:
            if (WinQueryWindowPtr(hwndDlg, QWL_USER))
                DialogData(hwndDlg).tree.reset();
            break;
        default:
            break;
    }
    return FileDialogDefaultProc(hwndDlg, msg, mp1, mp2, kTreeHelpPanel);
}

}  // namespace

void ChooseDestination(AppState& state, HWND owner, DropRequest& request, ULONG dropDrive) {
    DestinationDialog data{&request, dropDrive, nullptr};
    FileDialogParams params{&state, nullptr, &data};
    if (RunFileDialog(owner, DestinationProc, kDestinationDialogId, params) == DID_ERROR)
        request.flags = kDropCancelled;
    DosSetDefaultDisk(state.sourceDrive);
}
