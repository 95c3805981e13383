#include "external/command_texts.h"

namespace {

char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

std::string ViewerExtension(std::string_view displayName) {
    size_t dot = displayName.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::string(kNoExtension);
    return std::string(displayName.substr(dot + 1));
}

std::optional<ULONG> FindViewerEntry(const ViewerTable& table, std::string_view extension) {
    for (ULONG index = 0; index < table.count(); ++index) {
        if (EqualIgnoringCase(table.Extension(index), extension))
            return index;
    }
    return std::nullopt;
}

bool EndsInCmd(std::string_view program) {
    return program.size() >= 3 && EqualIgnoringCase(program.substr(program.size() - 3), "cmd");
}

ProgramKind KindOfProgramType(ULONG typeWord) {
    ProgramKind kind;
    if (typeWord == FAPPTYP_WINDOWSPROT31 || typeWord == FAPPTYP_WINDOWSPROT)
        kind.category = PROG_31_ENHSEAMLESSVDM;
    else if (typeWord == FAPPTYP_DOS)
        kind.category = PROG_WINDOWEDVDM;
    kind.bareFileName =
        (typeWord & (FAPPTYP_WINDOWSPROT31 | FAPPTYP_WINDOWSPROT | FAPPTYP_DOS)) != 0;
    return kind;
}

ProgramKind KindOfProgram(const std::string& program) {
    ULONG typeWord = 0;
    if (DosQueryAppType(program.c_str(), &typeWord) != NO_ERROR)
        return ProgramKind{};
    return KindOfProgramType(typeWord);
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string FileArgument(std::string_view name, const ProgramKind& kind) {
    bool blank = name.find_first_of(" \t") != std::string_view::npos;
    if (kind.bareFileName && !blank)
        return "  " + std::string(name);
    return " " + Quoted(name);
}

std::string CommandFileParameters(std::string_view commandFile, std::string_view parameters) {
    std::string text = "/C ";
    text += commandFile;
    text += ' ';
    text += parameters;
    return text;
}

ViewerCommand ViewerCommandFor(std::string_view viewer, std::string_view fullName,
                               std::string_view commandShell) {
    ViewerCommand command;
    command.parameters = Quoted(fullName);
    if (EndsInCmd(viewer)) {
        command.executable = commandShell;
        command.parameters = CommandFileParameters(viewer, command.parameters);
        command.hidden = true;
    } else if (viewer.starts_with("<epm>")) {
        command.executable = "EPM.EXE";
        command.parameters = "'browse on' " + command.parameters;
    } else {
        command.executable = viewer;
    }
    return command;
}

std::string JoinDirectory(std::string_view directory, std::string_view name) {
    std::string joined(directory);
    bool root = directory.size() == 3 && directory[1] == ':';
    if (!root)
        joined += '\\';
    joined += name;
    return joined;
}

std::string ArchiverListOptions(std::string_view archiverParameters) {
    bool dashOption = archiverParameters.size() >= 1 && archiverParameters[0] == '-';
    bool pathOption = archiverParameters.size() >= 2 && archiverParameters[1] == 'b';
    if (dashOption && !pathOption)
        return std::string(archiverParameters.substr(1));
    return std::string(archiverParameters);
}

std::string UnarchiverOptions(std::string_view unarchiverParameters) {
    if (!unarchiverParameters.empty() && unarchiverParameters[0] == '-')
        return std::string(unarchiverParameters.substr(1));
    return std::string(unarchiverParameters);
}

std::string SetupStringValue(std::string_view text) {
    std::string value;
    for (char c : text) {
        if (c == ';')
            value += '^';
        value += c;
    }
    return value;
}

std::string ZipListedParameters(std::string_view options, std::string_view archive) {
    return " -@" + std::string(options) + " " + Quoted(archive);
}

std::string ZipTreeParameters(std::string_view archive, std::string_view directory) {
    std::string everything(directory);
    everything += '*';
    return "-rS " + Quoted(archive) + " " + Quoted(everything);
}

std::string UnpackParameters(std::string_view options, std::string_view archive,
                             std::string_view directory) {
    std::string target(directory);
    if (!target.empty() && target.back() == '\\')
        target += '.';
    return "-" + std::string(options) + " " + Quoted(archive) + " -d " + Quoted(target);
}

std::string TestParameters(std::string_view archive) {
    return "-tM " + Quoted(archive);
}
