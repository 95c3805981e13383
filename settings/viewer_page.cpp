/*
 * Runs the viewer page, which lists the viewer table's extensions sorted by text and edits the
 * viewer program of the selected one. Each list item's handle is its entry's index in the table,
 * so a list position is turned into an entry through EntryAt before the table is read or changed.
 * The list position last shown is kept in AppState::viewerPageEntry and reused when the page opens
 * again. A ViewerPage record in the window word carries the state pointer and two flags; it is
 * made at WM_INITDLG and deleted at WM_DESTROY.
 */
#include "settings/viewer_page.h"

#include <memory>
#include <string>

#include "settings/dialog_support.h"
#include "state/app_state.h"
#include "state/settings_profile.h"

namespace {

constexpr ULONG kExtensionList = 1201;
constexpr ULONG kViewerName = 1202;
constexpr ULONG kDefaults = 1203;
constexpr ULONG kCancel = 1204;
constexpr ULONG kAddExtension = 1205;
constexpr ULONG kDeleteSelection = 1207;
constexpr ULONG kAccept = 1208;
// The fallback entry ("<none>" in the built-in table) is never deleted.
constexpr ULONG kFallbackEntry = 0;

// The page's own state; the list position it opens on lives in AppState so
// that it survives the notebook.
struct ViewerPage {
    AppState* state = nullptr;
    // Set when the add-extension field loses the focus; while it is set, Accept adds that field's
    // text as a new extension instead of storing the viewer.
    bool additionPending = false;
    // Stays false until the list is filled and positioned, so selection notes sent during set-up
    // change nothing.
    bool initialised = false;
};

// None before WM_INITDLG, when the controls' first notifications arrive.
ViewerPage* PageOf(HWND hwnd) {
    return static_cast<ViewerPage*>(WinQueryWindowPtr(hwnd, QWL_USER));
}

ViewerTable& Table(ViewerPage& page) {
    return page.state->settings.viewers;
}

// Each list item carries the index of its table entry as its handle.
ULONG EntryAt(HWND hwnd, ULONG position) {
    return LONGFROMMR(
        WinSendDlgItemMsg(hwnd, kExtensionList, LM_QUERYITEMHANDLE, MPFROMSHORT(position), MPVOID));
}

ULONG SelectedPosition(HWND hwnd) {
    SHORT position = SHORT1FROMMR(
        WinSendDlgItemMsg(hwnd, kExtensionList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    // No selection (a negative answer) counts as position 0.
    return position < 0 ? 0 : static_cast<ULONG>(position);
}

ULONG InsertEntry(HWND hwnd, const ViewerTable& table, ULONG entry) {
    std::string extension = table.Extension(entry);
    // LIT_SORTASCENDING puts the item where its text sorts, and the handle is set at the returned
    // position: with entries 1 TXT and 2 BMP, BMP sorts above TXT and its item carries 2.
    SHORT position =
        SHORT1FROMMR(WinSendDlgItemMsg(hwnd, kExtensionList, LM_INSERTITEM,
                                       MPFROMSHORT(LIT_SORTASCENDING), MPFROMP(extension.c_str())));
    WinSendDlgItemMsg(hwnd, kExtensionList, LM_SETITEMHANDLE, MPFROMSHORT(position),
                      MPFROMLONG(entry));
    return static_cast<ULONG>(position);
}

void FillList(HWND hwnd, const ViewerTable& table) {
    // Emptied first, so a refill after a change never lists an entry twice.
    WinSendDlgItemMsg(hwnd, kExtensionList, LM_DELETEALL, MPVOID, MPVOID);
    for (ULONG entry = 0; entry < table.count(); ++entry)
        InsertEntry(hwnd, table, entry);
}

// Selects a list position, remembers it and shows its entry's viewer.
void ShowPosition(HWND hwnd, ViewerPage& page, ULONG position) {
    page.state->viewerPageEntry = position;
    WinSendDlgItemMsg(hwnd, kExtensionList, LM_SELECTITEM, MPFROMSHORT(position),
                      MPFROMSHORT(TRUE));
    WinSetDlgItemText(hwnd, kViewerName, Table(page).Program(EntryAt(hwnd, position)).c_str());
}

void RefillAtFirst(HWND hwnd, ViewerPage& page) {
    FillList(hwnd, Table(page));
    ShowPosition(hwnd, page, 0);
}

void OnInitPage(HWND hwnd, MPARAM createParams) {
    auto* page = new ViewerPage;
    page->state = static_cast<AppState*>(PVOIDFROMMP(createParams));
    WinSetWindowPtr(hwnd, QWL_USER, page);
    WinSendDlgItemMsg(hwnd, kViewerName, EM_SETTEXTLIMIT,
                      MPFROMSHORT(ViewerTable::kMaxProgramLength), MPVOID);
    WinSendDlgItemMsg(hwnd, kAddExtension, EM_SETTEXTLIMIT,
                      MPFROMSHORT(ViewerTable::kMaxExtensionLength), MPVOID);
    FillList(hwnd, Table(*page));
    ULONG count = Table(*page).count();
    // A remembered position past the table's end falls back to 0: position 7 with 5 entries opens
    // on the first item.
    ULONG position = page->state->viewerPageEntry < count ? page->state->viewerPageEntry : 0;
    ShowPosition(hwnd, *page, position);
    // The focus is set here, which is why ViewerPageProc answers WM_INITDLG with TRUE.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, kExtensionList));
    page->initialised = true;
}

void OnSelectionChanged(HWND hwnd, ViewerPage& page) {
    if (!page.initialised)
        return;
    ULONG position = SelectedPosition(hwnd);
    page.state->viewerPageEntry = position;
    WinSetDlgItemText(hwnd, kViewerName, Table(page).Program(EntryAt(hwnd, position)).c_str());
}

void OnListEnter(HWND hwnd, ViewerPage& page) {
    // Uses the remembered position, which ShowPosition and OnSelectionChanged keep current.
    ULONG entry = EntryAt(hwnd, page.state->viewerPageEntry);
    WinSetDlgItemText(hwnd, kViewerName, Table(page).Program(entry).c_str());
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, kViewerName));
}

// A new entry with an empty viewer, selected so that the viewer is typed next.
void AddExtension(HWND hwnd, ViewerPage& page) {
    std::string extension = DialogItemText(hwnd, kAddExtension, ViewerTable::kMaxExtensionLength);
    // An empty field adds nothing and leaves additionPending as it was.
    if (extension.empty())
        return;
    ULONG entry = Table(page).Append(extension);
    ULONG position = InsertEntry(hwnd, Table(page), entry);
    ShowPosition(hwnd, page, position);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, kViewerName));
    WinSetDlgItemText(hwnd, kAddExtension, "");
    // Cleared after the field is emptied, so the next Accept stores the viewer of the new entry.
    page.additionPending = false;
}

void OnAccept(HWND hwnd, ViewerPage& page) {
    if (page.additionPending) {
        AddExtension(hwnd, page);
        return;
    }
    ULONG entry = EntryAt(hwnd, page.state->viewerPageEntry);
    // Writes the viewer field's text, at most kMaxProgramLength characters, into the entry at the
    // remembered list position.
    Table(page).SetProgram(entry,
                           DialogItemText(hwnd, kViewerName, ViewerTable::kMaxProgramLength));
}

void OnDeleteSelection(HWND hwnd, ViewerPage& page) {
    ULONG entry = EntryAt(hwnd, SelectedPosition(hwnd));
    // The entry index is checked, not the list position, since the fallback's place in the list
    // depends on sorting.
    if (entry == kFallbackEntry)
        return;
    Table(page).Remove(entry);
    // Rebuilt from the table so that every item's handle again names an entry of the changed
    // table; the view returns to position 0.
    RefillAtFirst(hwnd, page);
}

void OnDefaults(HWND hwnd, ViewerPage& page) {
    WriteDefaultViewers(page.state->hab, *page.state);
    // The list is rebuilt from the table afterwards and shows position 0.
    RefillAtFirst(hwnd, page);
}

void OnCancel(HWND hwnd, ViewerPage& page) {
    WinSetDlgItemText(hwnd, kAddExtension, "");
    page.additionPending = false;
}

void OnCommand(HWND hwnd, ViewerPage& page, ULONG id) {
    switch (id) {
        case kAccept:
            OnAccept(hwnd, page);
            break;
        case kDeleteSelection:
            OnDeleteSelection(hwnd, page);
            break;
        case kDefaults:
            OnDefaults(hwnd, page);
            break;
        case kCancel:
            OnCancel(hwnd, page);
            break;
        default:
            break;
    }
}

void OnControl(HWND hwnd, ViewerPage& page, ULONG id, USHORT code) {
    if (id == kExtensionList && code == CBN_LBSELECT)
        OnSelectionChanged(hwnd, page);
    else if (id == kExtensionList && code == CBN_ENTER)
        OnListEnter(hwnd, page);
    else if (id == kAddExtension && code == EN_KILLFOCUS)
        page.additionPending = true;
}

}  // namespace

MRESULT EXPENTRY ViewerPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    ViewerPage* page = PageOf(hwnd);
    // Messages before WM_INITDLG find no record and go to the default procedure.
    if (page == nullptr && msg != WM_INITDLG)
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_INITDLG:
            OnInitPage(hwnd, mp2);
            return MRFROMLONG(TRUE);
        case WM_CONTROL:
            OnControl(hwnd, *page, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
            return nullptr;
        case WM_COMMAND:
            OnCommand(hwnd, *page, SHORT1FROMMP(mp1));
            return nullptr;
        case WM_DESTROY:
            delete page;
            WinSetWindowPtr(hwnd, QWL_USER, nullptr);
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
