// Change File Attributes (1100): new attributes, a new last-write date and
// time, or both, for the marked entries of the file pane.
#include <string>
#include <vector>

#include "fileops/error_text.h"
#include "fileops/tree_walk.h"
#include "panels/attribute_changes.h"
#include "panels/attribute_dates.h"
#include "panels/container_queries.h"
#include "panels/file_dialog_support.h"
#include "panels/file_dialogs.h"
#include "panels/operation_paths.h"
#include "resources/file_dialog_ids.h"
#include "state/app_state.h"

using namespace resources;

namespace {

constexpr USHORT kAttributesHelpPanel = 2170;
constexpr ULONG kMessageBoxId = 508;
constexpr size_t kAttributeLetters = 4;

struct AttributeBox {
    ULONG id;
    ULONG bit;
};
constexpr AttributeBox kAttributeBoxes[] = {
    {kAttributeReadOnly, FILE_READONLY},
    {kAttributeHidden, FILE_HIDDEN},
    {kAttributeSystem, FILE_SYSTEM},
    {kAttributeArchive, FILE_ARCHIVED},
};

enum class Change { kAttributes, kDateTime, kBoth };

std::string AttributeItemText(const FileRecord& record) {
    std::string letters(record.detailText, kAttributeLetters);
    return letters + "  " + record.displayName;
}

LONG SpinValue(HWND hwndDlg, ULONG id) {
    LONG value = 0;
    WinSendDlgItemMsg(hwndDlg, id, SPBM_QUERYVALUE, MPFROMP(&value),
                      MPFROM2SHORT(0, SPBQ_ALWAYSUPDATE));
    return value;
}

// Two digits at most: a padded field pads to its text limit.
void SetupSpin(HWND hwndDlg, ULONG id, LONG lowest, LONG highest, LONG value) {
    WinSendDlgItemMsg(hwndDlg, id, SPBM_SETTEXTLIMIT, MPFROMSHORT(2), MPVOID);
    WinSendDlgItemMsg(hwndDlg, id, SPBM_SETLIMITS, MPFROMLONG(highest), MPFROMLONG(lowest));
    WinSendDlgItemMsg(hwndDlg, id, SPBM_SETCURRENTVALUE, MPFROMLONG(value), MPVOID);
}

void ShowCurrentDateTime(HWND hwndDlg) {
    static PCSZ kAmPm[] = {"AM", "PM"};
    DATETIME now{};
    DosGetDateTime(&now);
    ClockFields clock = TwelveHourClock(now.hours);
    SetupSpin(hwndDlg, kAttributesMonth, 1, 12, now.month);
    SetupSpin(hwndDlg, kAttributesDay, 1, 31, now.day);
    SetupSpin(hwndDlg, kAttributesYear, 0, 99, TwoDigitYear(now.year));
    SetupSpin(hwndDlg, kAttributesHour, 1, 12, clock.hour);
    SetupSpin(hwndDlg, kAttributesMinute, 0, 59, now.minutes);
    WinSendDlgItemMsg(hwndDlg, kAttributesAmPm, SPBM_SETARRAY, MPFROMP(kAmPm), MPFROMSHORT(2));
    WinSendDlgItemMsg(hwndDlg, kAttributesAmPm, SPBM_SETCURRENTVALUE,
                      MPFROMLONG(clock.afternoon ? 1 : 0), MPVOID);
}

ULONG CheckedAttributes(HWND hwndDlg) {
    ULONG attributes = 0;
    for (const AttributeBox& box : kAttributeBoxes) {
        if (WinQueryButtonCheckstate(hwndDlg, box.id))
            attributes |= box.bit;
    }
    return attributes;
}

struct ChosenDateTime {
    FDATE date;
    FTIME time;
};

ChosenDateTime ChosenDateTimeOf(HWND hwndDlg) {
    auto field = [hwndDlg](ULONG id) { return static_cast<USHORT>(SpinValue(hwndDlg, id)); };
    ClockFields clock{field(kAttributesHour), SpinValue(hwndDlg, kAttributesAmPm) == 1};
    return {PackedDate(field(kAttributesYear), field(kAttributesMonth), field(kAttributesDay)),
            PackedTime(TwentyFourHour(clock), field(kAttributesMinute))};
}

// Linux decides some attributes by itself (a name beginning with "." is
// hidden whatever is asked); the user hears which entries kept another set.
void ReportAttributesNotHeld(HWND hwndDlg, const std::vector<std::string>& names) {
    if (names.empty())
        return;
    std::string text = "These entries could not take the attributes asked for:\n";
    for (const std::string& name : names)
        text += "\n" + name;
    text +=
        "\n\nA name beginning with \".\" is always hidden on this system; rename the entry to "
        "show it.";
    WinMessageBox(HWND_DESKTOP, hwndDlg, text.c_str(), "Change File Attributes", kMessageBoxId,
                  MB_OK | MB_INFORMATION);
}

// False at the first failure, which has been shown.
bool ChangeEntry(HWND hwndDlg, const FileRecord& record, Change change, ULONG wanted,
                 const ChosenDateTime& when, std::vector<std::string>& notHeld) {
    // With its drive: the choose-destination dialog's tree may have made
    // another drive current.
    std::string path = OnDrive(DialogState(hwndDlg).sourceDrive, record.fullPath);
    if (change != Change::kAttributes) {
        if (APIRET rc = SetLastWrite(path.c_str(), when.date, when.time); rc != NO_ERROR) {
            ShowError(hwndDlg, rc);
            return false;
        }
    }
    if (change != Change::kDateTime) {
        ULONG result = 0;
        if (APIRET rc = ReplaceAttributes(path.c_str(), wanted, result); rc != NO_ERROR) {
            ShowError(hwndDlg, rc);
            return false;
        }
        if ((result & kChangeableAttributes) != wanted)
            notHeld.push_back(record.displayName);
    }
    return true;
}

void ApplyChange(HWND hwndDlg, Change change) {
    if (EndedOnEmptyList(hwndDlg, kAttributesList))
        return;
    AppState& state = DialogState(hwndDlg);
    ULONG wanted = CheckedAttributes(hwndDlg);
    ChosenDateTime when = ChosenDateTimeOf(hwndDlg);
    std::vector<std::string> notHeld;
    {
        WaitPointer wait;
        SHORT count = RecordItemCount(hwndDlg, kAttributesList);
        for (SHORT i = 0; i < count; ++i) {
            FileRecord* record = RecordOfItem(hwndDlg, kAttributesList, i);
            if (record && !ChangeEntry(hwndDlg, *record, change, wanted, when, notHeld))
                break;
        }
    }
    ReportAttributesNotHeld(hwndDlg, notHeld);
    KeepCursorName(state);
    RefreshFilesKeepingCursor(state, state.relocateName);
    WinDismissDlg(hwndDlg, DID_OK);
}

MRESULT OnAttributesCommand(HWND hwndDlg, USHORT id) {
    switch (id) {
        case kAttributesChangeAttributes:
            ApplyChange(hwndDlg, Change::kAttributes);
            break;
        case kAttributesChangeDateTime:
            ApplyChange(hwndDlg, Change::kDateTime);
            break;
        case kAttributesChangeBoth:
            ApplyChange(hwndDlg, Change::kBoth);
            break;
        default:
            WinDismissDlg(hwndDlg, DID_CANCEL);
            break;
    }
    return nullptr;
}

MRESULT AttributesProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG: {
            KeepDialogParams(hwndDlg, mp2);
            AppState& state = DialogState(hwndDlg);
            FillRecordList(hwndDlg, kAttributesList, state.fileContainer,
                           ParentRecordUse::kLeaveOut, AttributeItemText);
            ShowCurrentDateTime(hwndDlg);
            return MRFROMLONG(FALSE);
        }
        case WM_CONTROL:
            if (SHORT1FROMMP(mp1) == kAttributesList && SHORT2FROMMP(mp1) == LN_ENTER)
                TakeChosenItem(hwndDlg, kAttributesList, DialogState(hwndDlg).fileContainer);
            return nullptr;
        case WM_COMMAND:
            return OnAttributesCommand(hwndDlg, SHORT1FROMMP(mp1));
        default:
            return FileDialogDefaultProc(hwndDlg, msg, mp1, mp2, kAttributesHelpPanel);
    }
}

}  // namespace

void OpenAttributesDialog(AppState& state) {
    FileDialogParams params{&state};
    RunFileDialog(state.client, AttributesProc, kAttributesDialogId, params);
}
