/*
 * Runs the volume label dialog: a list of drive letters taken from the drive table, the selected
 * drive's label from the label cache, and a field for the new label. Accept turns the field into a
 * length-prefixed record and writes it to the drive with DosSetFSInfo. Only a successful write
 * refreshes the cache and closes the dialog; a failure beeps, reports and leaves the dialog open.
 * The state is kept at WM_INITDLG, and until then messages go to the default procedure.
 */
#include "settings/volume_label_dialog.h"

#include <os2.h>

#include <array>
#include <cstring>
#include <string>

#include "resources/dialog_resources.h"
#include "settings/dialog_support.h"
#include "state/app_state.h"

namespace {

constexpr ULONG kDriveList = 2501;
constexpr ULONG kLabel = 2502;
constexpr ULONG kAccept = 2503;
constexpr ULONG kCancel = 2504;
constexpr USHORT kHelpPanel = 2340;
// The field takes 12 characters while LabelFromField keeps 11: "data archive" is written as DATA
// ARCHIV.
constexpr ULONG kFieldLimit = 12;
constexpr size_t kLabelLength = 11;
// The size passed to DosSetFSInfo: the length byte, the label and the zeroed bytes after it.
constexpr ULONG kLabelRecordSize = 20;
constexpr ULONG kMessageBoxId = 508;

ULONG SelectedDrive(HWND hwnd) {
    SHORT position = SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, kDriveList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    if (position < 0)
        return 0;
    std::array<CHAR, 4> letter{};
    WinSendDlgItemMsg(hwnd, kDriveList, LM_QUERYITEMTEXT,
                      MPFROM2SHORT(position, static_cast<USHORT>(letter.size())),
                      MPFROMP(letter.data()));
    // Letters count from A as 1, so "C" gives 3; no selection gives 0.
    return static_cast<ULONG>(letter[0] - '@');
}

void ShowLabelOfSelection(HWND hwnd) {
    WinSetDlgItemText(hwnd, kLabel,
                      StateOf(hwnd).volumeLabels.LabelText(SelectedDrive(hwnd)).c_str());
}

// One item per present drive: the drive bar's letters without the bookmark
// button.
void OnInitDialog(HWND hwnd, MPARAM createParams) {
    AppState& state = TakeStateAtInit(hwnd, createParams);
    WinSendDlgItemMsg(hwnd, kLabel, EM_SETTEXTLIMIT, MPFROMSHORT(kFieldLimit), MPVOID);
    for (const DriveTableEntry& entry : state.driveTable) {
        if (entry[0] == '*')
            continue;
        const CHAR letter[2] = {entry[0], '\0'};
        WinSendDlgItemMsg(hwnd, kDriveList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(letter));
    }
    // Position 0 is selected at once, so the field shows a label before any choice is made.
    WinSendDlgItemMsg(hwnd, kDriveList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    ShowLabelOfSelection(hwnd);
}

// The first 11 characters, a to z upper case.
std::string LabelFromField(HWND hwnd) {
    std::string label = DialogItemText(hwnd, kLabel, kFieldLimit).substr(0, kLabelLength);
    for (char& c : label) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return label;
}

void ReportFailure(const AppState& state, APIRET rc) {
    DosBeep(200, 100);
    // ERROR_INVALID_NAME gets its own text; every other code shares the general one.
    PCSZ text = rc == ERROR_INVALID_NAME ? "Error writing Volume Label - Invalid Name!"
                                         : "Error writing Volume Label";
    WinMessageBox(HWND_DESKTOP, state.frame, text, "ERROR!", kMessageBoxId,
                  MB_OK | MB_ERROR | MB_MOVEABLE);
}

void OnAccept(HWND hwnd) {
    AppState& state = StateOf(hwnd);
    std::string label = LabelFromField(hwnd);
    std::array<BYTE, kLabelRecordSize> record{};
    // record[0] holds the label length and the label follows, the rest staying zero: "DATA" gives
    // 4, 'D', 'A', 'T', 'A', 0.
    record[0] = static_cast<BYTE>(label.size());
    std::memcpy(record.data() + 1, label.data(), label.size());
    ULONG drive = SelectedDrive(hwnd);
    APIRET rc = DosSetFSInfo(drive, FSIL_VOLSER, record.data(), kLabelRecordSize);
    if (rc != NO_ERROR) {
        ReportFailure(state, rc);
        return;
    }
    // Read again only after a successful write, before the dialog closes.
    ReadVolumeLabels(state.volumeLabels, 1, LabelRange::kThroughZ);
    WinDismissDlg(hwnd, DID_OK);
}

void OnControl(HWND hwnd, ULONG id, USHORT code) {
    if (id != kDriveList)
        return;
    if (code == CBN_LBSELECT)
        ShowLabelOfSelection(hwnd);
    else if (code == CBN_ENTER)
        WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, kLabel));
}

MRESULT EXPENTRY VolumeLabelProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_INITDLG && WinQueryWindowPtr(hwnd, QWL_USER) == nullptr)
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_INITDLG:
            OnInitDialog(hwnd, mp2);
            return MRFROMLONG(FALSE);
        case WM_CONTROL:
            OnControl(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
            return nullptr;
        case WM_COMMAND:
            if (SHORT1FROMMP(mp1) == kAccept)
                OnAccept(hwnd);
            else if (SHORT1FROMMP(mp1) == kCancel || SHORT1FROMMP(mp1) == DID_CANCEL)
                WinDismissDlg(hwnd, DID_CANCEL);
            return nullptr;
        case WM_HELP:
            ShowHelpPanel(StateOf(hwnd), kHelpPanel);
            return nullptr;
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void EditVolumeLabel(AppState& state) {
    RunDialog(state, resources::kVolumeLabelDialog, VolumeLabelProc);
}
