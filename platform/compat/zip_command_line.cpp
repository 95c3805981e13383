// Options the stand-in carries out itself (-@, -S, -r, -d) are taken out; the
// rest mean the same to the host archiver and pass on, one letter each.
#include "zip_command_line.h"

#include "os2_arguments.h"

#include <cctype>

namespace compat {
namespace {

// The host archiver wants four-digit years: mmddyy becomes mmddyyyy.
std::string HostDate(const std::string& date) {
    bool sixDigits = date.size() == 6;
    for (char c : date) {
        sixDigits = sixDigits && std::isdigit(static_cast<unsigned char>(c));
    }
    if (!sixDigits) {
        return date;
    }
    int year = std::stoi(date.substr(4));
    return date.substr(0, 4) + (year < 80 ? "20" : "19") + date.substr(4);
}

class ZipOptionReader {
  public:
    ZipOptionReader(const std::vector<std::string>& arguments, ZipCommand& command)
        : arguments_(arguments), command_(command) {}

    bool ReadCluster(size_t& index, std::string& problem) {
        const std::string& cluster = arguments_[index];
        for (size_t i = 1; i < cluster.size(); ++i) {
            char option = cluster[i];
            switch (option) {
                case '-':
                    break;
                case '@':
                    command_.namesFromInput = true;
                    break;
                case 'S':
                    command_.includeHidden = true;
                    break;
                case 'r':
                case 'R':
                    command_.recurse = true;
                    break;
                case 'd':
                    command_.deleteMembers = true;
                    break;
                case 'b':
                case 't':
                case 'n':
                    if (!TakeValue(option, index, problem)) {
                        return false;
                    }
                    break;
                case 'i':
                case 'x':
                    problem = std::string("option -") + option + " is not supported";
                    return false;
                default:
                    command_.hostOptions.push_back(std::string("-") + option);
            }
        }
        return true;
    }

  private:
    bool TakeValue(char option, size_t& index, std::string& problem) {
        if (index + 1 >= arguments_.size()) {
            problem = std::string("option -") + option + " needs a value";
            return false;
        }
        const std::string& value = arguments_[++index];
        command_.hostOptions.push_back(std::string("-") + option);
        if (option == 'b') {
            command_.hostOptions.push_back(HostPathOrAsGiven(value));
        } else if (option == 't') {
            command_.hostOptions.push_back(HostDate(value));
        } else {
            command_.hostOptions.push_back(value);
        }
        return true;
    }

    const std::vector<std::string>& arguments_;
    ZipCommand& command_;
};

}  // namespace

std::optional<ZipCommand> ParseZipCommandLine(const std::vector<std::string>& arguments,
                                              std::string& problem) {
    ZipCommand command;
    ZipOptionReader reader(arguments, command);
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument.size() > 1 && argument[0] == '-') {
            if (!reader.ReadCluster(index, problem)) {
                return std::nullopt;
            }
        } else if (command.archive.empty()) {
            command.archive = argument;
        } else {
            command.names.push_back(argument);
        }
    }
    if (command.archive.empty()) {
        problem = "no archive named";
        return std::nullopt;
    }
    return command;
}

}  // namespace compat
