// The program-wide state: where the program started, the source and
// destination, and every value of the settings profile.
//
// Owned by the main thread. The settings load on the object window's thread
// writes the values under "Read by the settings load" once, without a lock,
// while the main window already runs; the close waits for the load's end
// (settingsLoaded) before it saves them.
#pragma once

#include "program_start_records.h"
#include "viewer_table.h"
#include "window_state.h"

#include <os2.h>

#include <array>
#include <optional>
#include <string>

inline constexpr ULONG kUserProgramCount = 8;
inline constexpr ULONG kBookmarkCount = 10;

// "DSource" or "DDestination" as start-up understood it.
struct StoredDirectory {
    bool present = false;       // a value of at least one character was stored
    ULONG drive = 0;            // from "X:" at its start; 0 when it names no drive
    std::string directoryPart;  // the text after "X:" ("" at a root), or the whole value

    bool operator==(const StoredDirectory&) const = default;
};

struct UserProgram {
    std::string program;     // "UserNProg"
    std::string parameters;  // "UserNParms"
    std::string directory;   // "UserNDir"
    std::string menuName;    // "UserNName", at most 13 characters
};

// The values of the settings profile "Brevanto.ini", under "Brevanto.exe".
struct Settings {
    // Read at start-up.
    std::string defaultSource;           // "DSource", without a trailing backslash past "X:\"
    std::string defaultDestination;      // "DDestination", likewise
    ULONG filters = 0x37;                // "Filters", attribute mask, 0x31 always set
    ULONG view = 2;                      // "View"
    ULONG sort = 1;                      // "Sort"
    ULONG toolBarPos = 0;                // "ToolBarPos": 0x01 vertical bars, 0x02 tool bar hidden
    ULONG dividerPos = 0;                // "DividerPos": kept current by the layout until close
    std::string treeTitleFont;           // "Treetitlefont", as the title last reported it
    std::string filesTitleFont;          // "Filestitlefont"
    ULONG activeTitleColor = 0x8CBCDC;   // "Activetitlecolor"
    ULONG passiveTitleColor = 0xDCDCDC;  // "Passivetitlecolor"

    // Read by the settings load.
    ViewerTable viewers;               // "ViewerType" and "Viewers"
    std::string editorName;            // "EdName"
    std::string editorParameters;      // "EdParms"
    std::string searchToolName;        // "SearchToolName"
    std::string searchToolParameters;  // "STParms"
    std::string archiver;              // "Archiver"
    std::string archiverParameters;    // "ArchiverParms"
    std::string unarchiver;            // "UnArchiver"
    std::string unarchiverParameters;  // "UnArchiverParms"
    std::array<UserProgram, kUserProgramCount> userPrograms;
    std::array<std::string, kBookmarkCount> bookmarks;  // "Dir1" to "Dir10"
    ULONG dirRefresh = 0;                               // "DirRefresh", seconds, 0 = off
    ULONG driveRefresh = 0;                             // "DriveRefresh", seconds, 0 = off
};

// The settings and places above; the windows, locks and layout in MainWindowState.
struct AppState : MainWindowState {
    ULONG startDrive = 0;          // 1 = A:, never changed after start-up
    std::string startDirectory;    // below the root, no leading backslash, "" at the root
    std::string programDirectory;  // "C:\APPS\BV", or "C:\" at the root
    // The start directory on the host, which holds the settings profile and
    // the temporary files, also when it lies under no drive.
    std::string startHostDirectory;
    ULONG sourceDrive = 0;
    std::string sourcePath;  // "C:\OS2" or "C:\"
    ULONG destinationDrive = 0;
    std::string destinationPath;
    bool secondInstance = false;  // another copy of the program already runs

    StoredDirectory storedSource;
    // The source for this run named on the command line ("C:\WORK"); it
    // takes the stored source's place without changing "DSource".
    std::optional<std::string> commandLineSource;
    StoredDirectory storedDestination;
    Settings settings;
    // Prepared with the settings load; launches overwrite their own fields.
    ProgramStartRecords programStart;
};
