// Path texts of the file operation dialogs.
#include "panels/operation_paths.h"

namespace {

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string ParentPathText(std::string_view path) {
    size_t last = path.rfind('\\');
    if (last == std::string_view::npos)
        return std::string(path);
    std::string parent(path.substr(0, last));
    if (parent.size() == 2 && parent[1] == ':')
        parent += '\\';
    return parent;
}

std::string DriveRelativePart(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':')
        path.remove_prefix(2);
    return path == "\\" ? std::string() : std::string(path);
}

// Compared over the directory's length, as the program always did, but only
// up to a whole component, so that C:\DOCS never claims C:\DOCSX.
bool PathIsInside(std::string_view text, std::string_view directory) {
    if (directory.empty() || text.size() < directory.size())
        return false;
    for (size_t i = 0; i < directory.size(); ++i) {
        if (Fold(text[i]) != Fold(directory[i]))
            return false;
    }
    return text.size() == directory.size() || directory.back() == '\\' ||
           text[directory.size()] == '\\';
}

bool ReplacePathStart(std::string& text, std::string_view from, std::string_view to) {
    if (!PathIsInside(text, from))
        return false;
    text.replace(0, from.size(), to);
    return true;
}
