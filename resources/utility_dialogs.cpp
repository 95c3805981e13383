// The small dialogs: product information (1900), directory bookmarks (2400)
// and the volume label editor (2500).
#include <os2.h>

#include "pm/dialog/dialog_resource.h"
#include "resources/dialog_resources.h"

namespace resources {
namespace {

using pm::DialogItemTemplate;
using pm::DialogTemplate;

constexpr ULONG kDialogFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
constexpr ULONG kButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_NOPOINTERFOCUS;
constexpr ULONG kCentredText = WS_VISIBLE | SS_TEXT | DT_CENTER | DT_VCENTER;
constexpr ULONG kNoId = 0xFFFF;

DialogTemplate ProductInformation() {
    return {"About Brevanto",
            340,
            200,
            0,
            kDialogFlags,
            "",
            {
                {WC_STATIC, kNoId, "#1901", 130, 110, 80, 60, WS_VISIBLE | SS_BITMAP, nullptr},
                {WC_STATIC, kNoId, "Brevanto 2.02", 10, 76, 320, 22, kCentredText, nullptr},
                {WC_STATIC, kNoId, "A two-pane file manager: tree, files and archives", 10, 44, 320,
                 18, kCentredText, nullptr},
                {WC_STATIC, kNoId, "Written and kept up by the Brevanto developers", 10, 24, 320,
                 18, kCentredText, nullptr},
            }};
}

DialogTemplate Bookmarks() {
    return {
        "Directory Bookmarks",
        420,
        260,
        0,
        kDialogFlags,
        "",
        {
            {WC_LISTBOX, 2401, "", 10, 50, 400, 200, WS_VISIBLE | WS_TABSTOP | WS_GROUP, nullptr},
            {WC_BUTTON, 2403, "~Add Bookmark", 10, 10, 110, 28,
             kButtonStyle | WS_GROUP | BS_DEFAULT, nullptr},
            {WC_BUTTON, 2402, "Cancel", 130, 10, 80, 28, kButtonStyle, nullptr},
            {WC_BUTTON, 2404, "Help", 220, 10, 80, 28, kButtonStyle, nullptr},
        }};
}

DialogTemplate VolumeLabel() {
    constexpr ULONG kLabelStyle = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC;
    return {"Modify Volume Label",
            300,
            170,
            0,
            kDialogFlags,
            "",
            {
                {WC_STATIC, kNoId, "~Select Drive", 10, 140, 100, 16, kLabelStyle, nullptr},
                {WC_COMBOBOX, 2501, "", 10, 20, 60, 118,
                 WS_VISIBLE | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, nullptr},
                {WC_STATIC, kNoId, "Volume ~Label", 120, 140, 170, 16, kLabelStyle, nullptr},
                {WC_ENTRYFIELD, 2502, "", 120, 116, 170, 20,
                 WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_MARGIN | ES_AUTOSCROLL, nullptr},
                {WC_BUTTON, 2503, "Accept", 120, 10, 80, 28, kButtonStyle | WS_GROUP | BS_DEFAULT,
                 nullptr},
                {WC_BUTTON, 2504, "Cancel", 210, 10, 80, 28, kButtonStyle, nullptr},
            }};
}

}  // namespace

void RegisterUtilityDialogs() {
    pm::RegisterDialogResource(NULLHANDLE, kProductInformationDialog, ProductInformation());
    pm::RegisterDialogResource(NULLHANDLE, kBookmarksDialog, Bookmarks());
    pm::RegisterDialogResource(NULLHANDLE, kVolumeLabelDialog, VolumeLabel());
}

}  // namespace resources
