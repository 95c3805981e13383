// Templates of the file operation dialogs: Copy, Delete, Create Directory,
// Rename, Move, Attributes, Choose Destination and Append. Controls come in
// Tab order; rectangles are pixels from the lower-left corner, sized so that
// every label reads whole in the default dialog font.
#include <os2.h>

#include "pm/dialog/dialog_resource.h"
#include "resources/file_dialog_ids.h"
#include "resources/program_resources.h"

namespace resources {

namespace {

using pm::DialogItemTemplate;
using pm::DialogTemplate;

constexpr ULONG kDialogFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
constexpr LONG kFieldHeight = 20;
constexpr LONG kButtonHeight = 28;
constexpr LONG kLabelHeight = 16;
constexpr LONG kBoxHeight = 20;
constexpr ULONG kTab = WS_VISIBLE | WS_TABSTOP;

DialogItemTemplate Label(const char* text, LONG x, LONG y, LONG cx, ULONG id = kUnaddressedStatic) {
    return {WC_STATIC, id, text,         x,
            y,         cx, kLabelHeight, WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER,
            nullptr};
}

DialogItemTemplate Field(ULONG id, LONG x, LONG y, LONG cx, ULONG extra = WS_TABSTOP) {
    return {WC_ENTRYFIELD,
            id,
            "",
            x,
            y,
            cx,
            kFieldHeight,
            WS_VISIBLE | ES_MARGIN | ES_AUTOSCROLL | extra,
            nullptr};
}

DialogItemTemplate Button(ULONG id, const char* text, LONG x, LONG y, LONG cx, ULONG extra = 0) {
    return {WC_BUTTON, id, text, x, y, cx, kButtonHeight, kTab | BS_PUSHBUTTON | extra, nullptr};
}

DialogItemTemplate CheckBox(ULONG id, const char* text, LONG x, LONG y, LONG cx, ULONG extra = 0) {
    return {WC_BUTTON, id, text, x, y, cx, kBoxHeight, kTab | BS_AUTOCHECKBOX | extra, nullptr};
}

DialogItemTemplate Radio(ULONG id, const char* text, LONG x, LONG y, LONG cx, ULONG extra = 0) {
    return {WC_BUTTON, id, text, x, y, cx, kBoxHeight, WS_VISIBLE | BS_AUTORADIOBUTTON | extra,
            nullptr};
}

DialogItemTemplate List(ULONG id, LONG x, LONG y, LONG cx, LONG cy) {
    return {WC_LISTBOX, id, "", x, y, cx, cy, kTab | WS_GROUP | LS_HORZSCROLL, nullptr};
}

DialogItemTemplate Spin(ULONG id, LONG x, LONG y, LONG cx, ULONG extra = SPBS_NUMERICONLY) {
    return {WC_SPINBUTTON, id, "", x, y, cx, 22, kTab | SPBS_MASTER | SPBS_JUSTRIGHT | extra,
            nullptr};
}

DialogTemplate Dialog(const char* title, LONG cx, LONG cy, std::vector<DialogItemTemplate> items) {
    return {title, cx, cy, 0, kDialogFrame, "", std::move(items)};
}

DialogTemplate CopyTemplate() {
    return Dialog("Copy Files", 420, 200,
                  {
                      Label("Destination Path", 12, 168, 200),
                      Field(kCopyDestination, 12, 146, 396, WS_TABSTOP | WS_GROUP),
                      Label("Filename", 12, 120, 200),
                      Field(kCopyPattern, 12, 98, 396),
                      CheckBox(kCopyReplace, "Replace Existing Files", 12, 66, 220, WS_GROUP),
                      Button(kCopyAccept, "Accept Path/Name", 12, 12, 130, WS_GROUP | BS_DEFAULT),
                      Button(kCopyOk, "OK", 152, 12, 76),
                      Button(kCopyCancel, "Cancel", 238, 12, 76),
                      Button(kCopyHelp, "Help", 324, 12, 76, BS_HELP | BS_NOPOINTERFOCUS),
                  });
}

DialogTemplate DeleteTemplate() {
    return Dialog("Confirm Delete", 380, 270,
                  {
                      List(kDeleteList, 12, 84, 356, 174),
                      Label("Double Click on Item to Remove from List", 12, 60, 356),
                      Button(kDeleteDelete, "Delete", 12, 12, 90, WS_GROUP | BS_DEFAULT),
                      Button(kDeleteCancel, "Cancel", 112, 12, 90),
                  });
}

DialogTemplate CreateTemplate() {
    return Dialog("Create Directory", 380, 120,
                  {
                      Label("Enter Directory Name", 12, 88, 250),
                      Field(kCreateName, 12, 66, 356, WS_TABSTOP | WS_GROUP),
                      Button(kCreateAccept, "Accept Name", 12, 12, 110, WS_GROUP | BS_DEFAULT),
                      Button(kCreateCreate, "Create", 132, 12, 90),
                      Button(kCreateCancel, "Cancel", 232, 12, 90),
                  });
}

DialogTemplate RenameTemplate() {
    return Dialog("Rename File or Directory", 420, 170,
                  {
                      Label("Current Name", 12, 138, 250),
                      Field(kRenameCurrentName, 12, 116, 396, ES_READONLY),
                      Label("Enter New Name", 12, 88, 250),
                      Field(kRenameNewName, 12, 66, 396, WS_TABSTOP | WS_GROUP),
                      Button(kRenameAccept, "Accept Name", 12, 12, 110, WS_GROUP | BS_DEFAULT),
                      Button(kRenameOk, "OK", 132, 12, 90),
                      Button(kRenameCancel, "Cancel", 232, 12, 90),
                  });
}

DialogTemplate MoveTemplate() {
    return Dialog(
        "Move Files", 420, 320,
        {
            Label("Destination Path", 12, 288, 200),
            Field(kMoveDestination, 12, 266, 396, WS_TABSTOP | WS_GROUP),
            Label("Double Click on File to Remove From List", 12, 236, 396, kMoveListLabel),
            List(kMoveList, 12, 80, 396, 152),
            CheckBox(kMoveOverwrite, "Overwrite Existing Files", 12, 52, 240, WS_GROUP),
            Button(kMoveMove, "Move", 12, 12, 90, WS_GROUP | BS_DEFAULT),
            Button(kMoveCancel, "Cancel", 112, 12, 90),
        });
}

DialogTemplate AttributesTemplate() {
    constexpr LONG kSpinLabelY = 110;
    constexpr LONG kSpinY = 86;
    return Dialog(
        "Change File Attributes", 520, 330,
        {
            Label("Double Click on File to Remove from List", 12, 298, 360),
            List(kAttributesList, 12, 146, 360, 148),
            CheckBox(kAttributeReadOnly, "Read Only", 390, 268, 120, WS_GROUP),
            CheckBox(kAttributeHidden, "Hidden", 390, 240, 120),
            CheckBox(kAttributeSystem, "System", 390, 212, 120),
            CheckBox(kAttributeArchive, "Archive", 390, 184, 120),
            Label("Month", 12, kSpinLabelY, 60),
            Spin(kAttributesMonth, 12, kSpinY, 60, SPBS_NUMERICONLY | WS_GROUP),
            Label("Day", 88, kSpinLabelY, 60),
            Spin(kAttributesDay, 88, kSpinY, 60),
            Label("Year", 164, kSpinLabelY, 60),
            Spin(kAttributesYear, 164, kSpinY, 60, SPBS_NUMERICONLY | SPBS_PADWITHZEROS),
            Label("Hour", 260, kSpinLabelY, 60),
            Spin(kAttributesHour, 260, kSpinY, 60),
            Label("Minute", 336, kSpinLabelY, 60),
            Spin(kAttributesMinute, 336, kSpinY, 60, SPBS_NUMERICONLY | SPBS_PADWITHZEROS),
            Label("a/p", 412, kSpinLabelY, 60),
            Spin(kAttributesAmPm, 412, kSpinY, 60, SPBS_READONLY),
            Button(kAttributesChangeAttributes, "Change Attributes", 12, 12, 128, WS_GROUP),
            Button(kAttributesChangeDateTime, "Change Date/Time", 148, 12, 128),
            Button(kAttributesChangeBoth, "Change Both", 284, 12, 110),
            Button(kAttributesCancel, "Cancel", 402, 12, 106),
        });
}

DialogTemplate DestinationTemplate() {
    return Dialog(
        "Choose Destination", 460, 420,
        {
            Label("Double-Click on folder to Select:", 12, 388, 300),
            {WC_CONTAINER, kDestinationTree, "", 12, 170, 300, 214,
             kTab | WS_GROUP | CCS_SINGLESEL | CCS_READONLY, nullptr},
            Radio(kDestinationCopy, "Copy", 330, 360, 110, WS_TABSTOP | WS_GROUP),
            Radio(kDestinationMove, "Move", 330, 334, 110),
            Radio(kDestinationZip, "Zip", 330, 308, 110),
            Radio(kDestinationUnzip, "Unzip", 330, 282, 110),
            Radio(kDestinationAppend, "Append", 330, 256, 110),
            CheckBox(kDestinationReplace, "Replace Existing Files", 12, 140, 240, WS_GROUP),
            Label("Selected Files to:", 12, 114, 200),
            Field(kDestinationTarget, 12, 92, 436, WS_TABSTOP | WS_GROUP),
            Label("as (Filename):", 12, 66, 200, kDestinationPatternLabel),
            Field(kDestinationPattern, 12, 44, 200),
            Button(kDestinationOk, "OK", 12, 8, 90, WS_GROUP | BS_DEFAULT),
            Button(kDestinationCancel, "Cancel", 112, 8, 90),
            Button(kDestinationHelp, "Help", 212, 8, 90, BS_HELP | BS_NOPOINTERFOCUS),
        });
}

DialogTemplate AppendTemplate() {
    return Dialog("Append Files", 420, 360,
                  {
                      Label("File(s) to be appended to target:", 12, 328, 396),
                      List(kAppendList, 12, 170, 396, 154),
                      Label("Select a target file from list (above)", 12, 146, 396),
                      Label("or enter a new target name (below).", 12, 128, 396),
                      Label("Append file(s) in list to:", 12, 104, 396),
                      Field(kAppendTarget, 12, 82, 396, WS_TABSTOP | WS_GROUP),
                      CheckBox(kAppendDeleteSources, "Delete source files after appending", 12, 52,
                               320, WS_GROUP),
                      Button(kAppendAppend, "Append", 12, 12, 90, WS_GROUP | BS_DEFAULT),
                      Button(kAppendCancel, "Cancel", 112, 12, 90),
                      Button(kAppendHelp, "Help", 212, 12, 90, BS_HELP | BS_NOPOINTERFOCUS),
                  });
}

}  // namespace

void RegisterFileDialogs() {
    pm::RegisterDialogResource(NULLHANDLE, kCopyDialogId, CopyTemplate());
    pm::RegisterDialogResource(NULLHANDLE, kDeleteDialogId, DeleteTemplate());
    pm::RegisterDialogResource(NULLHANDLE, kCreateDialogId, CreateTemplate());
    pm::RegisterDialogResource(NULLHANDLE, kRenameDialogId, RenameTemplate());
    pm::RegisterDialogResource(NULLHANDLE, kMoveDialogId, MoveTemplate());
    pm::RegisterDialogResource(NULLHANDLE, kAttributesDialogId, AttributesTemplate());
    pm::RegisterDialogResource(NULLHANDLE, kDestinationDialogId, DestinationTemplate());
    pm::RegisterDialogResource(NULLHANDLE, kAppendDialogId, AppendTemplate());
}

}  // namespace resources
