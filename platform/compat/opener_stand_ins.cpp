// epm.exe opens files in the user's editor ($VISUAL, else $EDITOR) inside a
// terminal, read-only for 'browse on'; without an editor, and for the other
// viewers, the desktop's own opener (xdg-open) shows the file.
#include "stand_ins.h"

#include "child_process.h"
#include "os2_arguments.h"

#include "shl/command_line.h"
#include "shl/program_resolver.h"
#include "shl/terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace compat {
namespace {

struct EditorRequest {
    bool browse = false;
    std::vector<std::string> files;  // host paths
};

// 'browse on' arrives split in two words; every other word names a file.
EditorRequest ReadEditorArguments(const std::vector<std::string>& arguments) {
    EditorRequest request;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string word = shl::AsciiLowercase(arguments[i]);
        if (word == "'browse on'") {
            request.browse = true;
        } else if (word == "'browse" && i + 1 < arguments.size() &&
                   shl::AsciiLowercase(arguments[i + 1]) == "on'") {
            request.browse = true;
            ++i;
        } else {
            request.files.push_back(HostPathOrAsGiven(arguments[i]));
        }
    }
    return request;
}

// The option that opens a file read-only, for editors that have one.
std::optional<std::string> ReadOnlyOption(const std::string& editor) {
    std::string name = std::filesystem::path(editor).filename().string();
    for (const char* viFamily : {"vi", "vim", "nvim", "gvim", "view", "ex", "elvis", "nvi"}) {
        if (name == viFamily) {
            return "-R";
        }
    }
    if (name == "nano") {
        return "-v";
    }
    return std::nullopt;
}

std::vector<std::string> EditorCommand(const EditorRequest& request) {
    const char* visual = std::getenv("VISUAL");
    const char* editor = visual && *visual ? visual : std::getenv("EDITOR");
    if (!editor || !*editor) {
        return {};
    }
    std::vector<std::string> command = shl::SplitCommandLine(editor);
    if (command.empty()) {
        return {};
    }
    if (request.browse) {
        std::optional<std::string> readOnly = ReadOnlyOption(command.front());
        if (!readOnly) {
            return {};  // a browse must not be able to change the file
        }
        command.push_back(*readOnly);
    }
    command.insert(command.end(), request.files.begin(), request.files.end());
    if (auto program = shl::FindHostProgram(command.front())) {
        command.front() = program->string();
    }
    return command;
}

int OpenEach(const std::vector<std::string>& files) {
    std::string opener = HostTool("xdg-open");
    if (opener.empty()) {
        return 127;
    }
    int status = 0;
    for (const std::string& file : files) {
        status = RunToEnd(Command({opener, file}));
    }
    return status;
}

}  // namespace

int RunEditor(const std::vector<std::string>& arguments) {
    EditorRequest request = ReadEditorArguments(arguments);
    std::vector<std::string> editor = EditorCommand(request);
    if (editor.empty()) {
        return request.files.empty() ? 0 : OpenEach(request.files);
    }
    if (std::optional<std::string> terminal = shl::FindTerminalEmulator()) {
        return RunInTerminal(*terminal, "EPM", shl::AtEnd::kClose, editor);
    }
    if (isatty(0) && isatty(1)) {
        return RunToEnd(Command(editor));
    }
    return request.files.empty() ? 0 : OpenEach(request.files);
}

int RunOpener(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        files.push_back(HostPathOrAsGiven(argument));
    }
    if (files.empty()) {
        files.push_back(dos::CurrentHostDirectory());
    }
    return OpenEach(files);
}

}  // namespace compat
