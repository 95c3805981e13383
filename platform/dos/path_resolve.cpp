#include "path_resolve.h"

#include "case_index.h"
#include "current_dirs.h"
#include "errno_map.h"
#include "name_mapping.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace dos {

namespace {

constexpr size_t kMaxComponent = 255;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

std::string JoinHost(const std::string& root, const std::string& relative) {
    if (relative.empty())
        return root;
    return root == "/" ? "/" + relative : root + "/" + relative;
}

std::vector<std::string> SplitRelative(const std::string& relative) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        parts.push_back(relative.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Replaces missing components by the names that match them ignoring case;
// the path as written is known to be missing.
void MatchCase(const std::string& root, std::vector<std::string>& parts, LastComponent last) {
    const bool lastLiteral = last == LastComponent::kLiteral;
    std::string parent = root;
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        parent = JoinHost(parent, parts[i]);
    // Usually only the last component is missing: then no walk is needed.
    if (lastLiteral) {
        if (Exists(parent))
            return;
    } else if (FindIgnoringCase(parent, parts.back()) != CaseLookup::kNoDirectory) {
        return;
    }
    std::string prefix = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string candidate = JoinHost(prefix, parts[i]);
        if (!Exists(candidate)) {
            const bool literal = i + 1 == parts.size() && lastLiteral;
            if (literal || FindIgnoringCase(prefix, parts[i]) != CaseLookup::kFound)
                return;
            candidate = JoinHost(prefix, parts[i]);
        }
        prefix = std::move(candidate);
    }
}

APIRET AppendComponents(std::string_view text, std::vector<std::string>& parts) {
    size_t i = 0;
    while (i < text.size()) {
        size_t end = i;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        const std::string_view component = text.substr(i, end - i);
        i = end + 1;
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        std::string host = Os2NameToHost(component);
        if (host.size() > kMaxComponent)
            return ERROR_FILENAME_EXCED_RANGE;
        parts.push_back(std::move(host));
    }
    return NO_ERROR;
}

std::string JoinParts(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& p : parts) {
        if (!joined.empty())
            joined += '/';
        joined += p;
    }
    return joined;
}

}  // namespace

APIRET ResolveOs2Path(std::string_view os2Path, LastComponent last, ResolvedPath& out) {
    if (os2Path.empty() || os2Path.find('\0') != std::string_view::npos)
        return ERROR_INVALID_NAME;
    if (os2Path.size() >= CCHMAXPATH)
        return ERROR_FILENAME_EXCED_RANGE;
    const auto here = CurrentDriveLocation();
    char drive = here.drive;
    if (os2Path.size() >= 2 && os2Path[1] == ':') {
        if (!std::isalpha(static_cast<unsigned char>(os2Path[0])))
            return ERROR_INVALID_DRIVE;
        drive = static_cast<char>(std::toupper(static_cast<unsigned char>(os2Path[0])));
        os2Path.remove_prefix(2);
    }
    const auto table = CurrentDriveTable();
    const DriveEntry* entry = table->Find(drive);
    if (!entry)
        return ERROR_INVALID_DRIVE;

    std::vector<std::string> parts;
    if (os2Path.empty() || !IsSeparator(os2Path[0]))
        parts = SplitRelative(CurrentDirectoryOf(drive));
    if (APIRET rc = AppendComponents(os2Path, parts); rc != NO_ERROR)
        return rc;

    std::string host = JoinHost(entry->hostRoot, JoinParts(parts));
    if (!parts.empty() && !Exists(host)) {
        MatchCase(entry->hostRoot, parts, last);
        host = JoinHost(entry->hostRoot, JoinParts(parts));
    }
    out.drive = drive;
    out.hostRoot = entry->hostRoot;
    out.relativePath = JoinParts(parts);
    out.hostPath = std::move(host);
    return NO_ERROR;
}

APIRET ResolveOs2Name(std::string_view os2Path, LastComponent last, ResolvedPath& out) {
    const bool hasDrive = os2Path.size() >= 2 && os2Path[1] == ':';
    for (char c : os2Path.substr(hasDrive ? 2 : 0))
        if (c != '\\' && IsForbiddenInOs2Name(c))
            return ERROR_INVALID_NAME;
    return ResolveOs2Path(os2Path, last, out);
}

std::optional<std::string> HostToOs2Path(std::string_view hostPath) {
    const auto table = CurrentDriveTable();
    // "a/../b" and a trailing slash must not hide the drive the path is on.
    std::string path = std::filesystem::path(hostPath).lexically_normal().string();
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const DriveEntry* entry = table->Containing(path);
    if (!entry)
        return std::nullopt;
    std::string os2{entry->letter, ':', '\\'};
    const size_t skip = entry->hostRoot == "/" ? 1 : entry->hostRoot.size() + 1;
    if (path.size() <= skip)
        return os2;
    bool first = true;
    for (const auto& part : SplitRelative(path.substr(skip))) {
        if (part.empty())
            continue;
        if (!first)
            os2 += '\\';
        AppendHostNameAsOs2(part, os2);
        first = false;
    }
    return os2;
}

std::string ParentHostPath(const ResolvedPath& path) {
    const auto slash = path.relativePath.rfind('/');
    if (slash == std::string::npos)
        return path.hostRoot;
    return JoinHost(path.hostRoot, path.relativePath.substr(0, slash));
}

APIRET PathError(int err, const ResolvedPath& path) {
    if (err != ENOENT && err != ENOTDIR)
        return ApiretFromErrno(err);
    struct stat st;
    const bool directoryThere = stat(ParentHostPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return directoryThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

std::string CurrentHostDirectory() {
    const auto here = CurrentDriveLocation();
    const auto drive = FindDrive(here.drive);
    if (!drive)
        return "/";
    return JoinHost(drive->hostRoot, here.relativePath);
}

}  // namespace dos
