// The message boxes of a copy or move run.
#include "fileops/copy_messages.h"

namespace {

// Blocks the calling thread until the box is closed, with the desktop as parent and `frame` as
// owner; true only for MBID_OK, so Cancel or any other way of closing the box counts as a refusal.
bool AnsweredOk(HWND frame, const std::string& text, PCSZ title, ULONG style) {
    return WinMessageBox(HWND_DESKTOP, frame, text.c_str(), title, kCopyMessageBoxId, style) ==
           MBID_OK;
}

}  // namespace

// Only an OK button and no answer to return: the caller has already decided not to move the tree.
void ShowDirectoryMoveNotice(HWND frame) {
    WinMessageBox(HWND_DESKTOP, frame,
                  "The MOVE operation is not available for directory trees.\n"
                  "To Move directory tree structures, first Copy the tree and then delete the "
                  "original.",
                  "Notice!", kCopyMessageBoxId, MB_OK | MB_WARNING);
}

bool ConfirmTreeCopy(HWND frame, const std::string& directoryName) {
    // The directory name stands quoted on its own first line, ahead of the warning.
    const std::string text = "\"" + directoryName +
                             "\"\nThis Directory may contain Files\n and/or other Directories "
                             "which may also contain Files.\n\nDo you wish to recreate this "
                             "directory and all of it's contents?";
    return AnsweredOk(frame, text, "WARNING!", MB_OKCANCEL | MB_WARNING);
}

bool ConfirmCreateDestination(HWND frame) {
    return AnsweredOk(frame, "Path not found!\nCreate Target Directory?", "WARNING!",
                      MB_OKCANCEL | MB_QUERY);
}

bool ConfirmReplace(HWND frame, const std::string& displayName) {
    const std::string text =
        "\"" + displayName + "\"\nThis File already exists.\n\nDo you wish to overwrite it?";
    // MB_DEFBUTTON2 makes Cancel the default button, so pressing Enter keeps the existing file.
    return AnsweredOk(frame, text, "WARNING!", MB_OKCANCEL | MB_WARNING | MB_DEFBUTTON2);
}
