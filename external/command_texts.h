// The texts handed to outside programs: which viewer an extension names, how a
// marked file joins a program's parameters, and the archiver's and
// unarchiver's command lines. Pure functions, so every rule is testable
// without starting anything.
#pragma once

#include <os2.h>

#include <optional>
#include <string>
#include <string_view>

#include "state/viewer_table.h"

// The viewer table's name for "no extension".
inline constexpr std::string_view kNoExtension = "<none>";

// The text after the last "." of a shown name; "<none>" when the name has
// no "." or only a leading one (".profile").
std::string ViewerExtension(std::string_view displayName);
// The first entry whose extension equals `extension` ignoring case.
std::optional<ULONG> FindViewerEntry(const ViewerTable& table, std::string_view extension);

bool EqualIgnoringCase(std::string_view a, std::string_view b);
// The program is a command file and runs through the command processor.
bool EndsInCmd(std::string_view program);

// What DosQueryAppType's type word means for a start: the session category,
// and whether the program takes a file name bare (DOS and Windows programs,
// which cannot read a quoted name).
struct ProgramKind {
    ULONG category = PROG_DEFAULT;
    bool bareFileName = false;
};
ProgramKind KindOfProgramType(ULONG typeWord);
// The kind of a program by name; a program the system cannot classify is
// treated as a native one.
ProgramKind KindOfProgram(const std::string& program);

// `text` between double-quote characters.
std::string Quoted(std::string_view text);
// A file appended to parameters: one space and the quoted name, or for a
// program taking bare names two spaces and the name. A bare name that holds a
// blank is quoted all the same, so it still reaches the program as one
// argument.
std::string FileArgument(std::string_view name, const ProgramKind& kind);

// Parameters of a command file run through the command processor.
std::string CommandFileParameters(std::string_view commandFile, std::string_view parameters);

// How a viewer from the table starts on a file: a command file through the
// command processor with its window hidden, "<epm>" as the editor in browse
// mode, anything else as the program named.
struct ViewerCommand {
    std::string executable;
    std::string parameters;
    bool hidden = false;
};
ViewerCommand ViewerCommandFor(std::string_view viewer, std::string_view fullName,
                               std::string_view commandShell);

// A directory and a name with one "\" between them; a root ("D:\") takes
// none.
std::string JoinDirectory(std::string_view directory, std::string_view name);

// The archiver options after " -@": the setting without its leading "-",
// except an option with a path argument (-b) which is kept whole.
std::string ArchiverListOptions(std::string_view archiverParameters);
// The unarchiver options after "-": the setting without a leading "-".
std::string UnarchiverOptions(std::string_view unarchiverParameters);

// A value of a desktop object's setup string: a ";" inside it is written
// "^;" so that it cannot end the value or start another key.
std::string SetupStringValue(std::string_view text);

// Archiver: zip the names listed on standard input into `archive`.
std::string ZipListedParameters(std::string_view options, std::string_view archive);
// Archiver: zip everything below `directory` (joined with "*"), or a whole
// drive given as its root ("C:\"). Both paths are quoted.
std::string ZipTreeParameters(std::string_view archive, std::string_view directory);
// Unarchiver: unpack `archive` into `directory`; a root target becomes
// "D:\." so that its backslash cannot escape the closing quote.
std::string UnpackParameters(std::string_view options, std::string_view archive,
                             std::string_view directory);
// Unarchiver: test `archive`.
std::string TestParameters(std::string_view archive);
