// Splitting an OS/2 command line. No shell ever sees these arguments, so the
// only syntax is the one OS/2 programs themselves apply: blanks and quotes.
#include "command_line.h"

namespace shl {

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool inQuotes = false;
    for (char c : commandLine) {
        if (c == '"') {
            inQuotes = !inQuotes;
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (inArgument) {
                arguments.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
        } else {
            current.push_back(c);
            inArgument = true;
        }
    }
    if (inArgument) {
        arguments.push_back(std::move(current));
    }
    return arguments;
}

std::string AsciiLowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return lower;
}

bool LooksLikeDrivePath(std::string_view argument) {
    if (argument.size() < 2 || argument[1] != ':') {
        return false;
    }
    char letter = argument[0];
    bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    return isLetter && (argument.size() == 2 || argument[2] == '\\' || argument[2] == '/');
}

std::vector<std::string> TranslateDrivePaths(std::vector<std::string> arguments,
                                             const HostPathResolver& resolve) {
    for (std::string& argument : arguments) {
        if (!LooksLikeDrivePath(argument)) {
            continue;
        }
        if (std::optional<std::string> hostPath = resolve(argument)) {
            argument = *hostPath;
        }
    }
    return arguments;
}

}  // namespace shl
