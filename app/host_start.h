// Where the program lives on the host before start-up begins: its own folder
// (the start directory, which holds the settings profile and the temporary
// files), the directory named on the command line as an OS/2 path, and the
// running executable's name for the desktop object.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// $XDG_CONFIG_HOME/brevanto, else $HOME/.config/brevanto; none without either.
std::optional<std::filesystem::path> PerUserStartDirectory();

// The start directory for a program started in `launchDirectory`: that
// directory itself when it holds a Brevanto.ini (portable use), else the
// per-user folder.
std::optional<std::filesystem::path> ChooseStartDirectory(
    const std::filesystem::path& launchDirectory);

// Chooses the start directory, creates the per-user folder (mode 0700) when
// missing and makes it the current directory of the process and of the drive
// map. Gives the directory, or none with `error` set to one line.
std::optional<std::filesystem::path> EnterStartDirectory(std::string& error);

// The OS/2 path ("H:\src\proj") of a directory given on the command line,
// relative to `launchDirectory`; none with `error` set when it is no directory
// or lies under no drive.
std::optional<std::string> CommandLineDirectoryAsOs2Path(
    const std::string& argument, const std::filesystem::path& launchDirectory, std::string& error);

// The running executable as the desktop object's EXENAME: its OS/2 path, or
// its host path when it lies under no drive.
std::string RunningProgramName();
