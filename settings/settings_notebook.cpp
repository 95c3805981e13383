/*
 * Runs the settings notebook as a modal dialog and fills its notebook control with fourteen pages
 * in kPages order, each mapped from its notebook page id to its spec. A page's dialog is created
 * only when the page is first selected, with the AppState passed as its create parameter, so each
 * page procedure finds the state in its WM_INITDLG mp2. The dialog's window word holds a
 * NotebookDialog record, created at WM_INITDLG and deleted at WM_DESTROY. Done and DID_CANCEL both
 * end the dialog through Close.
 */
#include "settings/settings_notebook.h"

#include <os2.h>

#include <map>
#include <string>

#include "resources/dialog_resources.h"
#include "settings/dialog_support.h"
#include "settings/field_pages.h"
#include "settings/refresh_page.h"
#include "settings/viewer_page.h"
#include "state/app_state.h"

namespace {

constexpr ULONG kNotebook = 1301;
constexpr ULONG kHelp = 1302;
constexpr ULONG kDone = 1303;
constexpr USHORT kNotebookHelpPanel = 2600;
constexpr USHORT kPageHelpPanel = 1000;
constexpr LONG kPageColourIndex = -42;

struct PageSpec {
    ULONG dialogId;
    PFNWP proc;
    const char* tabText;  // null for user pages 2 to 8, which share the first one's tab
    const char* statusText;
};

// In notebook order.
const PageSpec kPages[] = {
    {resources::kPathsPage, FieldPageProc, "Paths", nullptr},
    {resources::kViewersPage, ViewerPageProc, "Viewers", nullptr},
    {resources::kEditorPage, FieldPageProc, "Editor", nullptr},
    {resources::kArchiverPage, FieldPageProc, "Archiver", nullptr},
    {resources::kUserPages[0], FieldPageProc, "User", "User - Page 1 of 8"},
    {resources::kUserPages[1], FieldPageProc, nullptr, "User - Page 2 of 8"},
    {resources::kUserPages[2], FieldPageProc, nullptr, "User - Page 3 of 8"},
    {resources::kUserPages[3], FieldPageProc, nullptr, "User - Page 4 of 8"},
    {resources::kUserPages[4], FieldPageProc, nullptr, "User - Page 5 of 8"},
    {resources::kUserPages[5], FieldPageProc, nullptr, "User - Page 6 of 8"},
    {resources::kUserPages[6], FieldPageProc, nullptr, "User - Page 7 of 8"},
    {resources::kUserPages[7], FieldPageProc, nullptr, "User - Page 8 of 8"},
    {resources::kRefreshPage, RefreshPageProc, "Refresh", nullptr},
    {resources::kSearchPage, FieldPageProc, "Search", nullptr},
};

// The notebook's page ids and which page each holds, for loading on demand.
struct NotebookDialog {
    AppState* state = nullptr;
    // Keys are the ids BKM_INSERTPAGE returned; the values point into the static kPages array.
    std::map<ULONG, const PageSpec*> pages;
};

NotebookDialog* DialogOf(HWND hwnd) {
    return static_cast<NotebookDialog*>(WinQueryWindowPtr(hwnd, QWL_USER));
}

HWND Book(HWND hwnd) {
    return WinWindowFromID(hwnd, kNotebook);
}

USHORT PageStyle(const PageSpec& spec) {
    // Paths gets BKA_MAJOR, the second user page only BKA_STATUSTEXTON, and the first user page
    // both; every page gets BKA_AUTOPAGESIZE.
    USHORT style = BKA_AUTOPAGESIZE;
    if (spec.tabText != nullptr)
        style |= BKA_MAJOR;
    if (spec.statusText != nullptr)
        style |= BKA_STATUSTEXTON;
    return style;
}

void InsertPages(HWND book, NotebookDialog& dialog) {
    for (const PageSpec& spec : kPages) {
        // BKA_LAST appends, so the notebook order is the order of kPages.
        ULONG pageId = LONGFROMMR(
            WinSendMsg(book, BKM_INSERTPAGE, MPVOID, MPFROM2SHORT(PageStyle(spec), BKA_LAST)));
        if (spec.tabText != nullptr)
            WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(pageId), MPFROMP(spec.tabText));
        if (spec.statusText != nullptr)
            WinSendMsg(book, BKM_SETSTATUSLINETEXT, MPFROMLONG(pageId), MPFROMP(spec.statusText));
        dialog.pages[pageId] = &spec;
    }
}

void StyleBook(HWND book) {
    WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(90, 30), MPFROMSHORT(BKA_MAJORTAB));
    WinSendMsg(book, BKM_SETDIMENSIONS, MPFROM2SHORT(25, 30), MPFROMSHORT(BKA_PAGEBUTTON));
    WinSendMsg(book, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(kPageColourIndex),
               MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX));
    WinSendMsg(book, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(kPageColourIndex),
               MPFROMLONG(BKA_BACKGROUNDMAJORCOLORINDEX));
}

// A page's dialog is made the first time the page is shown.
void LoadPage(HWND hwnd, NotebookDialog& dialog, ULONG pageId) {
    HWND book = Book(hwnd);
    auto found = dialog.pages.find(pageId);
    if (found == dialog.pages.end())
        return;
    // A page that already has its window is left alone, so returning to it keeps its dialog and
    // what was typed into it.
    if (HWNDFROMMP(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(pageId), MPVOID)) !=
        NULLHANDLE)
        return;
    const PageSpec& spec = *found->second;
    // dialog.state becomes the page's create parameter, which each page procedure reads as an
    // AppState pointer.
    HWND page = WinLoadDlg(book, hwnd, spec.proc, NULLHANDLE, spec.dialogId, dialog.state);
    WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(pageId), MPFROMHWND(page));
}

void OnInitDialog(HWND hwnd, MPARAM createParams) {
    auto* dialog = new NotebookDialog;
    // TakeStateAtInit also associates the help instance with this dialog.
    dialog->state = &TakeStateAtInit(hwnd, createParams);
    // The window word holds the notebook's own record, which leads to the state.
    WinSetWindowPtr(hwnd, QWL_USER, dialog);
    HWND book = Book(hwnd);
    StyleBook(book);
    InsertPages(book, *dialog);
    // The first page is loaded here, since it is on show when the dialog opens.
    ULONG first = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPVOID, MPFROM2SHORT(BKA_FIRST, 0)));
    LoadPage(hwnd, *dialog, first);
}

// The field that has the focus hands its text over before the pages go.
void Close(HWND hwnd) {
    // Moving the focus to Done makes the focused entry field send EN_KILLFOCUS, which
    // FieldPageProc answers by storing the text before WinDismissDlg runs.
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, kDone));
    // Always DID_OK, also for Esc; edits already stored in the settings stay.
    WinDismissDlg(hwnd, DID_OK);
}

void OnCommand(HWND hwnd, NotebookDialog& dialog, ULONG id) {
    // The Help button shows the notebook's panel, while F1 (WM_HELP) shows the page panel.
    if (id == kHelp)
        ShowHelpPanel(*dialog.state, kNotebookHelpPanel);
    else if (id == kDone || id == DID_CANCEL)
        Close(hwnd);
}

void OnControl(HWND hwnd, NotebookDialog& dialog, ULONG id, USHORT code, MPARAM mp2) {
    // Only the notebook's page-selected note matters; every other note is ignored.
    if (id != kNotebook || code != BKN_PAGESELECTED)
        return;
    auto* notify = static_cast<PAGESELECTNOTIFY*>(PVOIDFROMMP(mp2));
    // mp2 points to a PAGESELECTNOTIFY whose ulPageIdNew is the page now being shown.
    LoadPage(hwnd, dialog, notify->ulPageIdNew);
}

MRESULT EXPENTRY NotebookDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    NotebookDialog* dialog = DialogOf(hwnd);
    // Until WM_INITDLG stores the record, the window word is empty and those early messages go to
    // the default procedure.
    if (dialog == nullptr && msg != WM_INITDLG)
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    switch (msg) {
        case WM_INITDLG:
            OnInitDialog(hwnd, mp2);
            return MRFROMLONG(FALSE);
        case WM_COMMAND:
            OnCommand(hwnd, *dialog, SHORT1FROMMP(mp1));
            return nullptr;
        case WM_CONTROL:
            OnControl(hwnd, *dialog, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), mp2);
            return nullptr;
        case WM_HELP:
            ShowHelpPanel(*dialog->state, kPageHelpPanel);
            return nullptr;
        case WM_DESTROY:
            delete dialog;
            // Cleared so that no later message reaches the deleted record.
            WinSetWindowPtr(hwnd, QWL_USER, nullptr);
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void OpenSettingsNotebook(AppState& state) {
    RunDialog(state, resources::kSettingsNotebookDialog, NotebookDialogProc);
}
