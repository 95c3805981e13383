// Dialog 1800, "Zip Name Input": the archives already in the destination to
// choose from, or a new name to type.
#include <os2.h>

#include "pm/dialog/dialog_resource.h"
#include "program_resources.h"

namespace resources {
namespace {

constexpr ULONG kFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
constexpr ULONG kText = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER;

std::vector<pm::DialogItemTemplate> ZipNameControls() {
    return {
        {WC_STATIC, 1805, "Choose Zip from List or", 10, 212, 260, 16, kText, nullptr},
        {WC_STATIC, 1806, "Enter New Name below", 10, 196, 260, 16, kText, nullptr},
        {WC_LISTBOX, kZipNameListId, "", 10, 100, 260, 92, WS_VISIBLE | WS_TABSTOP | WS_GROUP,
         nullptr},
        {WC_STATIC, 1807, "Enter New Name for Zip File", 10, 78, 260, 16, kText, nullptr},
        {WC_STATIC, 1808, "(Extension not required)", 10, 62, 260, 16, kText, nullptr},
        {WC_ENTRYFIELD, kZipNameFieldId, "", 12, 40, 256, 18,
         WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_MARGIN | ES_AUTOSCROLL, nullptr},
        {WC_BUTTON, kZipAcceptButtonId, "Accept", 10, 6, 80, 26,
         WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT, nullptr},
        {WC_BUTTON, kZipCancelButtonId, "Cancel", 100, 6, 80, 26,
         WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, nullptr},
    };
}

}  // namespace

void RegisterZipNameDialog() {
    pm::RegisterDialogResource(NULLHANDLE, kZipNameDialogId,
                               {"Zip Name Input", 280, 236, 0, kFrame, "", ZipNameControls()});
}

}  // namespace resources
