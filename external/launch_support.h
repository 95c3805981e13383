// What every start of an outside program shares: the marked file and its
// full name, the switches to the start-up directory and back, the fields of
// the shared program start record, and the message for a program that could
// not be started.
#pragma once

#include <os2.h>

#include <string>
#include <string_view>

#include "panels/file_record.h"

struct AppState;

// The window id of the launcher's message boxes, and the beep of a session
// that did not start.
inline constexpr ULONG kLaunchMessageBoxId = 508;
inline constexpr ULONG kFailedStartBeepFrequency = 1000;
inline constexpr ULONG kFailedStartBeepDuration = 100;

// The first marked record of the file pane, or none.
FileRecord* MarkedFile(const AppState& state);
void Unmark(const AppState& state, FileRecord* record);
// The source drive's letter, ":" and the record's drive-relative path.
std::string FullNameOf(const AppState& state, const FileRecord& record);
// A listed entry whose path no call accepts is refused with the system's
// message instead of reaching a program cut short: true, after the message,
// when `record` is one. None is never refused.
bool RefuseTooLong(const AppState& state, const FileRecord* record);

// Started programs inherit the current directory of the current drive.
void MakeSourceDriveCurrent(const AppState& state);

// The fields one start writes into the shared program start record.
struct ProgramLaunch {
    std::string title;
    std::string executable;
    std::string parameters;        // into the record; empty: none
    std::string startupDirectory;  // empty: none
    ULONG category = PROG_DEFAULT;
    ULONG windowFlags = SWP_ACTIVATE;
};

// Fills the shared record from `launch` and calls WinStartApp; afterwards the
// record no longer points at the launch's texts and is activated again.
HAPP StartProgramRecord(AppState& state, HWND notifyWindow, const ProgramLaunch& launch,
                        PCSZ callParameters, ULONG options);

// An error box of the launcher: title "ERROR!", OK, owned by the main window.
void ShowLaunchError(const AppState& state, const std::string& text);
// "Cannot start ..." naming the program, then the remedy: the setting to
// change, as a sentence.
void ShowCannotStart(const AppState& state, std::string_view program, std::string_view remedy);
// "Change <what> in the settings."
std::string ChangeSetting(std::string_view what);
