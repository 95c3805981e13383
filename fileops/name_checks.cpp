// CheckTypedName and CheckNewPath.
#include "fileops/name_checks.h"

namespace {

constexpr size_t kLongestName = CCHMAXPATHCOMP - 1;
constexpr size_t kLongestPath = CCHMAXPATH - 1;
constexpr std::string_view kForbidden = "\\/:*?\"<>|";

bool HoldsForbiddenCharacter(std::string_view name) {
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
        if (kForbidden.find(c) != std::string_view::npos)
            return true;
    }
    return false;
}

// "", ".", "..", "...", " . " all name no new entry: OS/2 drops trailing
// blanks and periods, so they would name the directory itself or its parent.
bool OnlyBlanksAndPeriods(std::string_view name) {
    return name.find_first_not_of(". ") == std::string_view::npos;
}

}  // namespace

APIRET CheckTypedName(std::string_view name) {
    if (OnlyBlanksAndPeriods(name) || HoldsForbiddenCharacter(name))
        return ERROR_INVALID_NAME;
    if (name.size() > kLongestName)
        return ERROR_FILENAME_EXCED_RANGE;
    return NO_ERROR;
}

APIRET CheckNewPath(std::string_view name, std::string_view fullPath) {
    if (APIRET rc = CheckTypedName(name); rc != NO_ERROR)
        return rc;
    return fullPath.size() > kLongestPath ? ERROR_FILENAME_EXCED_RANGE : NO_ERROR;
}
