// The settings notebook (1300) and its pages: paths, viewers, editor,
// archiver, the eight user programs, the timed refresh and the search tool.
#include <os2.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pm/dialog/dialog_resource.h"
#include "resources/dialog_resources.h"

namespace resources {
namespace {

using pm::DialogItemTemplate;
using pm::DialogTemplate;

constexpr ULONG kDialogFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
constexpr ULONG kFieldStyle = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;
constexpr ULONG kTextStyle = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC;
// Buttons take the focus when clicked, so the field being edited hands its
// text over first.
constexpr ULONG kButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr LONG kPageWidth = 420;
// The page as the notebook sizes it, and the height the pages are laid out in.
constexpr LONG kPageHeight = 340;
constexpr LONG kLayoutHeight = 300;
constexpr LONG kFieldHeight = 20;
constexpr LONG kLabelHeight = 16;
constexpr ULONG kNoId = 0xFFFF;

DialogItemTemplate Text(std::string text, LONG x, LONG y, LONG cx) {
    return {WC_STATIC, kNoId, std::move(text), x, y, cx, kLabelHeight, kTextStyle, nullptr};
}

DialogItemTemplate Field(ULONG id, LONG x, LONG y, LONG cx) {
    return {WC_ENTRYFIELD, id, "", x, y, cx, kFieldHeight, kFieldStyle, nullptr};
}

DialogItemTemplate Group(std::string text, LONG x, LONG y, LONG cx, LONG cy) {
    return {WC_STATIC, kNoId, std::move(text), x, y, cx, cy, WS_VISIBLE | SS_GROUPBOX, nullptr};
}

DialogItemTemplate Button(ULONG id, std::string text, LONG x, LONG y, LONG cx, ULONG extra = 0) {
    return {WC_BUTTON, id, std::move(text), x, y, cx, 28, kButtonStyle | extra, nullptr};
}

// A label over its field; the label's mnemonic takes the focus to the field.
void AddLabeledField(std::vector<DialogItemTemplate>& items, std::string label, ULONG id, LONG x,
                     LONG y, LONG cx) {
    items.push_back(Text(std::move(label), x, y + kFieldHeight + 2, cx));
    items.push_back(Field(id, x, y, cx));
}

bool IsGroupBox(const DialogItemTemplate& item) {
    constexpr ULONG kStaticKindMask = 0x3F;
    return item.windowClass == WC_STATIC && (item.style & kStaticKindMask) == SS_GROUPBOX;
}

// Group boxes go to the bottom of the Z order, beneath the controls they
// frame, so that clicks reach those controls; a box inside another lies
// above it. The pages are laid out from the bottom of kLayoutHeight pixels
// and moved up to the top of the notebook's page.
DialogTemplate Page(std::vector<DialogItemTemplate> items) {
    auto groups = std::stable_partition(items.begin(), items.end(),
                                        [](const auto& item) { return !IsGroupBox(item); });
    std::stable_sort(groups, items.end(),
                     [](const auto& a, const auto& b) { return a.cx * a.cy < b.cx * b.cy; });
    for (DialogItemTemplate& item : items)
        item.y += kPageHeight - kLayoutHeight;
    return {"", kPageWidth, kPageHeight, 0, 0, "", std::move(items)};
}

DialogTemplate NotebookDialog() {
    return {"Brevanto Settings",
            560,
            430,
            0,
            kDialogFlags,
            "",
            {
                {WC_NOTEBOOK, 1301, "", 6, 44, 548, 380,
                 WS_VISIBLE | WS_TABSTOP | BKS_MAJORTABRIGHT | BKS_BACKPAGESBR | BKS_SPIRALBIND |
                     BKS_STATUSTEXTLEFT | BKS_TABTEXTCENTER,
                 nullptr},
                Button(1303, "Done", 10, 8, 80, WS_GROUP | BS_DEFAULT),
                Button(1302, "Help", 100, 8, 80),
            }};
}

DialogTemplate PathsPage() {
    std::vector<DialogItemTemplate> items;
    AddLabeledField(items, "Default ~Source Path", 1401, 20, 220, 380);
    AddLabeledField(items, "Default ~Destination Path", 1402, 20, 160, 380);
    return Page(std::move(items));
}

DialogTemplate ViewersPage() {
    std::vector<DialogItemTemplate> items = {
        Group("Configure Viewers", 10, 10, 400, 280),
        Text("File ~Extensions", 20, 246, 120),
        {WC_COMBOBOX, 1201, "", 20, 120, 120, 124,
         WS_VISIBLE | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, nullptr},
        Text("~Viewer Name", 160, 246, 240),
        Field(1202, 160, 224, 240),
        Text("~Add Extension", 160, 186, 240),
        Field(1205, 160, 164, 80),
        Button(1208, "Accept", 20, 20, 80, WS_GROUP | BS_DEFAULT),
        Button(1207, "Delete Selection", 110, 20, 110),
        Button(1203, "Defaults", 230, 20, 80),
        Button(1204, "Cancel", 320, 20, 80),
    };
    return Page(std::move(items));
}

DialogTemplate EditorPage() {
    std::vector<DialogItemTemplate> items;
    AddLabeledField(items, "~Editor Name", 1501, 20, 220, 380);
    AddLabeledField(items, "Command Line ~Parameters", 1502, 20, 160, 380);
    return Page(std::move(items));
}

DialogTemplate ArchiverPage() {
    std::vector<DialogItemTemplate> items;
    items.push_back(Group("Info-Zip's Zip 2.1", 10, 155, 400, 135));
    AddLabeledField(items, "~Program Name", 1601, 20, 225, 380);
    AddLabeledField(items, "P~arameters", 1602, 20, 170, 380);
    items.push_back(Group("Info-Zip's UnZip 5.2", 10, 10, 400, 135));
    AddLabeledField(items, "P~rogram Name", 1603, 20, 80, 380);
    AddLabeledField(items, "Para~meters", 1604, 20, 25, 380);
    return Page(std::move(items));
}

DialogTemplate UserPage(unsigned number, const UserPageIds& ids) {
    std::vector<DialogItemTemplate> items;
    items.push_back(Group("User Program " + std::to_string(number), 10, 10, 400, 280));
    AddLabeledField(items, "~Path and File Name", ids.path, 20, 225, 380);
    AddLabeledField(items, "P~arameters", ids.parameters, 20, 170, 380);
    items.push_back(Group("Optional", 15, 85, 390, 70));
    AddLabeledField(items, "~Working Directory", ids.directory, 25, 95, 370);
    AddLabeledField(items, "Menu ~Name", ids.menuName, 20, 25, 160);
    return Page(std::move(items));
}

DialogTemplate RefreshPage() {
    constexpr ULONG kSpinStyle =
        WS_VISIBLE | WS_TABSTOP | SPBS_MASTER | SPBS_NUMERICONLY | SPBS_JUSTRIGHT | SPBS_FASTSPIN;
    constexpr ULONG kCheckStyle = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX;
    std::vector<DialogItemTemplate> items = {
        Group("Refresh Intervals in Seconds", 10, 120, 400, 170),
        {WC_BUTTON, 2601, "~Directories", 30, 220, 150, 22, kCheckStyle, nullptr},
        {WC_SPINBUTTON, 2604, "", 200, 220, 80, 22, kSpinStyle, nullptr},
        {WC_BUTTON, 2603, "Drive ~List", 30, 160, 150, 22, kCheckStyle, nullptr},
        {WC_SPINBUTTON, 2605, "", 200, 160, 80, 22, kSpinStyle, nullptr},
        Text("These options are useful", 20, 80, 380),
        Text("for networked situations", 20, 60, 380),
    };
    return Page(std::move(items));
}

DialogTemplate SearchPage() {
    std::vector<DialogItemTemplate> items;
    AddLabeledField(items, "~Search Tool Name", 2701, 20, 220, 380);
    AddLabeledField(items, "Command Line ~Parameters", 2702, 20, 160, 380);
    return Page(std::move(items));
}

}  // namespace

void RegisterSettingsDialogs() {
    pm::RegisterDialogResource(NULLHANDLE, kSettingsNotebookDialog, NotebookDialog());
    pm::RegisterDialogResource(NULLHANDLE, kPathsPage, PathsPage());
    pm::RegisterDialogResource(NULLHANDLE, kViewersPage, ViewersPage());
    pm::RegisterDialogResource(NULLHANDLE, kEditorPage, EditorPage());
    pm::RegisterDialogResource(NULLHANDLE, kArchiverPage, ArchiverPage());
    for (unsigned number = 1; number <= 8; ++number) {
        pm::RegisterDialogResource(NULLHANDLE, kUserPages[number - 1],
                                   UserPage(number, kUserPageIds[number - 1]));
    }
    pm::RegisterDialogResource(NULLHANDLE, kRefreshPage, RefreshPage());
    pm::RegisterDialogResource(NULLHANDLE, kSearchPage, SearchPage());
}

}  // namespace resources
