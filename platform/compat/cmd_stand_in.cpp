// cmd.exe: runs one command (/C) or runs it and keeps the window (/K).
// A .cmd or .bat file runs through /bin/sh; "copy FILE PRN" prints with lp
// (lpr where lp is missing); any other word names a program to start.
#include "stand_ins.h"

#include "child_process.h"
#include "os2_arguments.h"

#include "shl/command_line.h"
#include "shl/program_resolver.h"
#include "shl/terminal.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace compat {
namespace {

enum class Window { kClose, kKeepOpen };

bool IsPrinter(const std::string& word) {
    std::string device = shl::AsciiLowercase(word);
    return device == "prn" || device == "prn:" || device == "lpt1" || device == "lpt1:";
}

bool IsCommandFile(const std::string& word) {
    std::string lower = shl::AsciiLowercase(word);
    return lower.ends_with(".cmd") || lower.ends_with(".bat");
}

shl::HostPathResolver ArgumentResolver() {
    return [](const std::string& argument) { return HostPathOfArgument(argument); };
}

int Print(const std::vector<std::string>& files) {
    std::optional<std::filesystem::path> printer = shl::FindHostProgram("lp");
    if (!printer) {
        printer = shl::FindHostProgram("lpr");
    }
    if (!printer) {
        std::fprintf(stderr, "cmd.exe: cannot print: neither lp nor lpr is installed\n");
        return 1;
    }
    for (const std::string& file : files) {
        std::optional<std::string> hostFile = HostPathOfArgument(file);
        if (!hostFile || !std::filesystem::is_regular_file(*hostFile)) {
            std::fprintf(stderr, "SYS0002: The system cannot find the file %s.\n", file.c_str());
            return 1;
        }
        if (int status = RunToEnd(Command({printer->string(), *hostFile})); status != 0) {
            return status;
        }
    }
    return 0;
}

int RunCommandFile(const std::vector<std::string>& words) {
    std::optional<std::filesystem::path> script =
        shl::ResolveCommandFile(words.front(), ArgumentResolver());
    if (!script) {
        std::fprintf(stderr, "SYS1041: The name %s is not recognized as a command.\n",
                     words.front().c_str());
        return 1;
    }
    std::vector<std::string> rest(words.begin() + 1, words.end());
    ChildRun run = Command({"/bin/sh", script->string()});
    rest = shl::TranslateDrivePaths(std::move(rest), ArgumentResolver());
    run.arguments.insert(run.arguments.end(), rest.begin(), rest.end());
    return RunToEnd(run);
}

int RunProgram(const std::vector<std::string>& words) {
    std::optional<std::filesystem::path> program =
        shl::ResolveProgram(words.front(), ArgumentResolver());
    if (!program) {
        std::fprintf(stderr, "SYS1041: The name %s is not recognized as a command.\n",
                     words.front().c_str());
        return 1;
    }
    std::vector<std::string> rest(words.begin() + 1, words.end());
    if (!shl::IsCompatProgram(*program)) {
        rest = shl::TranslateDrivePaths(std::move(rest), ArgumentResolver());
    }
    ChildRun run = Command({program->string()});
    run.arguments.insert(run.arguments.end(), rest.begin(), rest.end());
    return RunToEnd(run);
}

int RunCommand(const std::vector<std::string>& words) {
    if (words.empty()) {
        return 0;
    }
    if (shl::AsciiLowercase(words.front()) == "copy" && words.size() >= 3 &&
        IsPrinter(words.back())) {
        return Print({words.begin() + 1, words.end() - 1});
    }
    if (IsCommandFile(words.front())) {
        return RunCommandFile(words);
    }
    return RunProgram(words);
}

// A word naming a file, as a host path or on a drive, is a name however
// many blanks it holds.
bool NamesAFile(const std::string& word) {
    std::error_code error;
    if (std::filesystem::exists(word, error)) {
        return true;
    }
    std::optional<std::string> hostPath = HostPathOfArgument(word);
    return hostPath && std::filesystem::exists(*hostPath, error);
}

// Started by hand as cmd.exe /C "copy A PRN", the command arrives as one word.
std::vector<std::string> CommandWords(std::vector<std::string> words) {
    if (words.size() == 1 && words.front().find(' ') != std::string::npos &&
        !NamesAFile(words.front())) {
        return shl::SplitCommandLine(words.front());
    }
    return words;
}

int InteractiveShell() {
    const char* shell = std::getenv("SHELL");
    return RunToEnd(Command({shell && *shell ? shell : "/bin/sh"}));
}

}  // namespace

int RunCmd(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return InteractiveShell();
    }
    auto isSwitch = [](const std::string& word) {
        std::string lower = shl::AsciiLowercase(word);
        return lower == "/c" || lower == "/k";
    };
    auto switchAt = std::find_if(arguments.begin(), arguments.end(), isSwitch);
    Window window = Window::kClose;
    auto command = arguments.begin();  // no switch: the whole line is the command
    if (switchAt != arguments.end()) {
        window = shl::AsciiLowercase(*switchAt) == "/k" ? Window::kKeepOpen : Window::kClose;
        command = switchAt + 1;
    }
    std::vector<std::string> words = CommandWords({command, arguments.end()});
    if (window == Window::kKeepOpen && !isatty(0)) {
        // A window that stays open needs a terminal: run again inside one.
        if (std::optional<std::string> terminal = shl::FindTerminalEmulator()) {
            std::vector<std::string> again = {(shl::CompatDirectory() / "cmd.exe").string(), "/C"};
            again.insert(again.end(), words.begin(), words.end());
            return RunInTerminal(*terminal, "Command Prompt", shl::AtEnd::kKeepOpen, again);
        }
    }
    int status = RunCommand(words);
    if (window == Window::kKeepOpen) {
        WaitForEnter();
    }
    return status;
}

}  // namespace compat
