// ErrorText and ShowError.
#include "fileops/error_text.h"

namespace {

struct ErrorTextEntry {
    ULONG code;
    PCSZ text;
};

// Searched from the top in order, so the program's own kErrorNoFilesSelected sits beside the
// system codes in the same lookup.
constexpr ErrorTextEntry kErrorTexts[] = {
    {ERROR_FILE_NOT_FOUND, "File not Found!"},
    {ERROR_PATH_NOT_FOUND, "Path not Found!"},
    {ERROR_ACCESS_DENIED, "Access Denied!"},
    {ERROR_INVALID_DRIVE, "Invalid Drive!"},
    {ERROR_NOT_SAME_DEVICE, "Different Device!"},
    {ERROR_WRITE_PROTECT, "Disk is Write Protected!"},
    {ERROR_NOT_DOS_DISK, "Not a Dos Disk!"},
    {ERROR_SECTOR_NOT_FOUND, "Sector Not Found!"},
    {ERROR_OUT_OF_PAPER, "Printer Out of Paper!"},
    {ERROR_WRITE_FAULT, "Write Fault!"},
    {ERROR_READ_FAULT, "Read Fault!"},
    {ERROR_GEN_FAILURE, "General Failure!"},
    {ERROR_SHARING_VIOLATION, "Sharing Violation!"},
    {ERROR_SHARING_BUFFER_EXCEEDED, "Sharing Buffer Exceeded!"},
    {ERROR_INVALID_PARAMETER, "Invalid Parameter!"},
    {ERROR_DRIVE_LOCKED, "Drive is Locked!"},
    {ERROR_DISK_FULL, "Disk is Full!"},
    {ERROR_INVALID_NAME, "Invalid Name!"},
    {ERROR_FILENAME_EXCED_RANGE, "Path/Filename Exceeded Maximum Length!"},
    {ERROR_DIRECTORY, "Directory Error!"},
    {ERROR_EAS_NOT_SUPPORTED, "EAs Not Supported!"},
    {ERROR_NEED_EAS_FOUND, "EAs are Required!"},
    {kErrorNoFilesSelected, "No Files Selected!"},
};

constexpr ULONG kErrorBoxId = 508;

}  // namespace

// A null result lets a caller tell a code the box knows from one it does not.
PCSZ ErrorText(ULONG code) {
    for (const ErrorTextEntry& entry : kErrorTexts) {
        if (entry.code == code)
            return entry.text;
    }
    return nullptr;
}

// Unknown codes are dropped without a box; the box is modal on the calling thread and offers only
// Cancel.
void ShowError(HWND owner, ULONG code) {
    PCSZ text = ErrorText(code);
    if (!text)
        return;
    WinMessageBox(HWND_DESKTOP, owner, text, "ERROR!", kErrorBoxId, MB_CANCEL | MB_ERROR);
}

void ShowFailure(HWND owner, ULONG code) {
    // ERROR_GEN_FAILURE has its own entry in the table, so this always ends in a box, unlike
    // ShowError.
    ShowError(owner, ErrorText(code) != nullptr ? code : ERROR_GEN_FAILURE);
}
