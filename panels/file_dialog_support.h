// What the file operation dialogs share: the program state behind the
// dialog's window word, help while a dialog is active, the short low beep of
// an empty list, the wait pointer, and list boxes whose items stand for
// records of a pane.
#pragma once

#include <os2.h>
#include "panels/help_panel.h"

#include <string>

#include "panels/file_record.h"

struct AppState;

// The creation parameter of every file operation dialog, kept in the
// dialog's window word from WM_INITDLG on; it lives on the opener's stack
// for as long as the modal dialog runs.
struct FileDialogParams {
    AppState* state = nullptr;
    // The one record the dialog acts on: the renamed record, or the record a
    // drop named instead of the marked ones.
    FileRecord* record = nullptr;
    // The dialog's own extra data (Choose Destination: its request).
    void* extra = nullptr;
};

// WinDlgBox with the desktop as parent and the program itself as module.
ULONG RunFileDialog(HWND owner, PFNWP dialogProc, ULONG dialogId, FileDialogParams& params);
void KeepDialogParams(HWND hwndDlg, MPARAM createParams);
FileDialogParams& DialogParams(HWND hwndDlg);
AppState& DialogState(HWND hwndDlg);

// The messages every one of these dialogs handles alike: WM_ACTIVATE
// associates the help instance with the dialog, WM_HELP and the Help button
// show `helpPanel`, and the help instance goes back to the main frame when
// the dialog ends, whichever way it ends. Everything else goes to
// WinDefDlgProc.
MRESULT FileDialogDefaultProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2, USHORT helpPanel);
// 100 Hz for 50 ms: the answer to an operation on an empty list.
void EmptyListBeep();
// An operation on an empty list ends the dialog with that beep and does
// nothing else; true when it did.
bool EndedOnEmptyList(HWND hwndDlg, ULONG listId);

// The "Accept" push button moves the focus to the confirming button, so
// that Enter in a field and Enter again confirms. The confirming button runs
// `confirm`, which says whether the dialog may end; every other button ends
// it as Cancel.
struct AcceptButtons {
    ULONG accept;
    ULONG confirm;
};
MRESULT OnAcceptDialogCommand(HWND hwndDlg, USHORT id, AcceptButtons buttons,
                              bool (*confirm)(HWND hwndDlg));

// The system's wait pointer for as long as it lives, then the arrow.
class WaitPointer {
  public:
    WaitPointer();
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// The ".." record stands for the parent directory: Delete, Move, Rename and
// Change Attributes never act on it, whatever is marked.
bool IsParentRecord(const FileRecord& record);

enum class ParentRecordUse { kLeaveOut, kKeep };

// One item per marked record of `container`, in container order, with the
// record as item handle; `text` gives each item's text.
using RecordItemText = std::string (*)(const FileRecord& record);
void FillRecordList(HWND hwndDlg, ULONG listId, HWND container, ParentRecordUse parent,
                    RecordItemText text);
std::string DisplayNameText(const FileRecord& record);

SHORT RecordItemCount(HWND hwndDlg, ULONG listId);
FileRecord* RecordOfItem(HWND hwndDlg, ULONG listId, SHORT index);

// LN_ENTER on an item (double click or Enter): the record loses its mark in
// `container` and the item leaves the list. Returns the record, or none when
// no item is selected.
FileRecord* TakeChosenItem(HWND hwndDlg, ULONG listId, HWND container);

// The text of an entry field, at most a path buffer's worth.
std::string FieldText(HWND hwndDlg, ULONG fieldId);
// Limits an entry field to 261 characters and sets its text; FieldCursor::kEnd
// puts the cursor behind the text as one End key press would.
enum class FieldCursor { kStart, kEnd };
void SetupField(HWND hwndDlg, ULONG fieldId, const std::string& text, FieldCursor cursor);

// The pane's refresh that keeps the cursor: the list is read again with the
// "Filters" mask, the selection line rewritten, and the cursor put back on
// the record named `relocateName`.
void RefreshFilesKeepingCursor(AppState& state, const std::string& relocateName);

// The pane container that had the focus last; the file pane before any had.
HWND LastFocusContainer(const AppState& state);
bool IsFilePane(const AppState& state, HWND container);
