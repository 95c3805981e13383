// The append run of the Append dialog: joins the listed files one after the
// other onto the end of a target file, each after a separator line with its
// name, and optionally deletes the appended sources.
#pragma once

#include <os2.h>

#include <string>
#include <vector>

struct AppState;

// The name of the target the dialog presets: the destination path, a
// backslash unless it is a drive root, and "BVappend.txt".
inline constexpr PCSZ kDefaultAppendName = "BVappend.txt";
// `name` inside the destination directory: "D:\WORK\name", "D:\name".
std::string PathInDestination(const AppState& state, const std::string& name);

// The bytes written before each appended file.
std::string AppendSeparator(const std::string& displayName);

struct AppendRequest {
    std::string target;                // the target field's text: "D:\WORK\BVappend.txt"
    std::vector<PRECORDCORE> records;  // in list order; FileRecord or DirRecord
    bool deleteSources = false;        // "Delete source files after appending"
    HWND container = NULLHANDLE;       // the last-focused container, whose marks change
    HWND owner = NULLHANDLE;           // the dialog: owner of the error boxes
};

enum class AppendOutcome {
    kDrivesNotReady,  // nothing done: the dialog closes with a beep
    kRan,             // the run went as far as it could; errors were shown
};

// Runs the append on the calling thread (the dialog's) with the wait
// pointer meanwhile, then removes appended records from the container when
// their sources were deleted, rewrites the status lines and refreshes the
// file list with the cursor on the target when the target lies in the
// source directory.  An empty record list is the dialog's own case (it
// closes with a beep) and is not handled here.
AppendOutcome RunAppend(AppState& state, const AppendRequest& request);
