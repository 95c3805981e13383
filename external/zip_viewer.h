// The zip viewer window ("ZipShell"): the members of one archive with their
// sizes, dates and comments; a member is viewed with the viewer its
// extension names, extracted to the destination with or without its stored
// path, or deleted from the archive. A member that is itself an archive
// opens a nested viewer, one level deep.
#pragma once

#include <os2.h>

#include <memory>
#include <string>

#include "external/zip_listing.h"
#include "state/viewer_table.h"

// What the viewer waits for: the end of which started program.
enum class ViewerState {
    kIdle = 0,                  // a listing pass, or nothing
    kExtractingToView = 1,      // the member to view is being extracted
    kViewerRunning = 2,         // its viewer runs
    kExtractingOrDeleting = 3,  // an extraction or deletion runs
};

struct ZipViewerSetup {
    std::string title;
    std::string archiveName;     // drive letter, colon, path
    std::string destination;     // a root without its backslash ("D:")
    std::string startDirectory;  // full text, "C:\START"
    ViewerTable viewers;
    std::string unarchiver;
    std::string archiver;
    std::string commandShell;  // empty: OS2_SHELL, else "cmd.exe"
    HWND helpInstance = NULLHANDLE;
    HWND owner = NULLHANDLE;  // a frame
    ULONG depth = 0;          // 1 for a viewer opened from a viewer
};

struct ZipViewer {
    ZipViewerSetup setup;
    HAB hab = NULLHANDLE;
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    HWND titleLine = NULLHANDLE;
    HWND statusLine = NULLHANDLE;
    HWND container = NULLHANDLE;
    PFNWP frameProc = nullptr;
    ViewerState state = ViewerState::kIdle;
    bool temporaryPending = false;
    std::string memberExtension;  // ".TXT" of the member being viewed; "" for none
    std::unique_ptr<ZipListing> listing;
    bool closed = false;  // ends this viewer's own message loop
};

// Opens the window and returns once it has been closed.
ZipViewer& RunZipViewer(ZipViewer& viewer, ZipViewerSetup setup);
// Destroys the windows of a viewer that RunZipViewer has returned.
void DestroyZipViewer(ZipViewer& viewer);

// The viewed member's temporary file.
std::string TemporaryMemberFile(const ZipViewer& viewer);
