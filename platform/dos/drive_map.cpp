#include "drive_map.h"

#include "current_dirs.h"
#include "volume_label.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace dos {

namespace {

// Guards the table pointer; a snapshot once taken is immutable.
std::mutex tableMutex;
std::shared_ptr<const DriveTable> table;

std::string NormalizeRoot(const std::string& path) {
    char real[PATH_MAX];
    if (realpath(path.c_str(), real))
        return real;
    std::string out = path;
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

std::optional<char> ParseLetter(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    if (text.size() > 2 || (text.size() == 2 && text[1] != ':'))
        return std::nullopt;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

bool ApplyFlag(const std::string& flag, DriveEntry& drive) {
    if (flag == "removable") {
        drive.removable = true;
        return true;
    }
    if (flag.rfind("label=", 0) == 0) {
        drive.label = flag.substr(6);
        return true;
    }
    return false;
}

void AddDrive(DriveTable& t, DriveEntry drive) {
    auto same = [&](const DriveEntry& d) { return d.letter == drive.letter; };
    std::erase_if(t.drives, same);
    t.drives.push_back(std::move(drive));
}

void SortByLetter(DriveTable& t) {
    std::sort(t.drives.begin(), t.drives.end(),
              [](const DriveEntry& a, const DriveEntry& b) { return a.letter < b.letter; });
}

enum class Quotes { kKeep, kRemove };

// Splits text at the separators outside double quotes; the quotes group, and
// empty unquoted words are dropped.
template <typename IsSeparator>
std::vector<std::string> SplitQuoted(const std::string& text, IsSeparator isSeparator,
                                     Quotes quotes) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
            if (quotes == Quotes::kKeep)
                word.push_back(c);
        } else if (!quoted && isSeparator(c)) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::vector<std::string> SplitWords(const std::string& line) {
    return SplitQuoted(
        line, [](char c) { return std::isspace(static_cast<unsigned char>(c)); }, Quotes::kRemove);
}

std::vector<std::string> SplitAt(const std::string& text, char separator, Quotes quotes) {
    return SplitQuoted(
        text, [separator](char c) { return c == separator; }, quotes);
}

std::string ConfigDirectory() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/brevanto";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/brevanto";
    return {};
}

std::string DrivesFilePath() {
    const std::string dir = ConfigDirectory();
    return dir.empty() ? std::string() : dir + "/drives";
}

std::optional<DriveTable> ReadDrivesFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    DriveTable t;
    t.source = DriveMapSource::kDrivesFile;
    std::string line;
    while (std::getline(in, line)) {
        const auto words = SplitWords(line);
        if (words.size() < 2 || words[0][0] == '#')
            continue;
        const auto letter = ParseLetter(words[0]);
        if (!letter || words[1].empty() || words[1][0] != '/')
            continue;
        DriveEntry drive{*letter, NormalizeRoot(words[1]), false, std::nullopt};
        for (size_t i = 2; i < words.size(); ++i)
            ApplyFlag(words[i], drive);
        AddDrive(t, std::move(drive));
    }
    if (t.drives.empty())
        return std::nullopt;
    SortByLetter(t);
    return t;
}

std::string UnescapeMountPath(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size()) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8)));
            i += 3;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

bool IsUnder(const std::string& path, const std::string& parent) {
    return path.size() > parent.size() && path.compare(0, parent.size(), parent) == 0 &&
           path[parent.size()] == '/';
}

// Volumes mounted directly under the places where removable and network
// volumes appear.
std::vector<std::string> MountedVolumes() {
    std::vector<std::string> parents{"/mnt"};
    if (const char* user = std::getenv("USER"); user && *user) {
        parents.push_back(std::string("/media/") + user);
        parents.push_back(std::string("/run/media/") + user);
    }
    std::vector<std::string> volumes;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, devno, root, mountPoint;
        fields >> id >> parent >> devno >> root >> mountPoint;
        const std::string path = UnescapeMountPath(mountPoint);
        for (const auto& p : parents) {
            const bool direct =
                IsUnder(path, p) && path.find('/', p.size() + 1) == std::string::npos;
            if (direct && std::find(volumes.begin(), volumes.end(), path) == volumes.end())
                volumes.push_back(path);
        }
    }
    std::sort(volumes.begin(), volumes.end());
    return volumes;
}

DriveTable DefaultTable() {
    DriveTable t;
    t.source = DriveMapSource::kDefault;
    t.drives.push_back({'C', "/", false, std::nullopt});
    if (const char* home = std::getenv("HOME"); home && *home)
        t.drives.push_back({'H', NormalizeRoot(home), false, std::nullopt});
    char next = 'D';
    for (const auto& volume : MountedVolumes()) {
        while (next <= 'Z' && t.Find(next))
            ++next;
        if (next > 'Z')
            break;
        t.drives.push_back({next, volume, true, std::nullopt});
    }
    SortByLetter(t);
    return t;
}

DriveTable LoadTable() {
    if (const char* env = std::getenv("BREVANTO_DRIVES"); env && *env) {
        if (auto t = ParseDriveEnvironment(env))
            return *t;
    }
    if (const std::string file = DrivesFilePath(); !file.empty()) {
        if (auto t = ReadDrivesFile(file))
            return *t;
    }
    return DefaultTable();
}

std::string QuoteWord(const std::string& word) {
    return "\"" + word + "\"";
}

APIRET WriteDrivesFile(const DriveTable& t) {
    const std::string dir = ConfigDirectory();
    if (dir.empty())
        return ERROR_PATH_NOT_FOUND;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string path = dir + "/drives";
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& d : t.drives) {
            out << d.letter << ": " << QuoteWord(d.hostRoot);
            if (d.removable)
                out << " removable";
            if (d.label)
                out << " " << QuoteWord("label=" + *d.label);
            out << "\n";
        }
        if (!out.flush())
            return ERROR_WRITE_FAULT;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        return ERROR_WRITE_FAULT;
    return NO_ERROR;
}

// A root or label holding a separator of the environment value is quoted.
std::string EnvironmentWord(const std::string& word) {
    return word.find_first_of(";:") == std::string::npos ? word : QuoteWord(word);
}

std::string EnvironmentValueOf(const DriveTable& t) {
    std::string value;
    for (const auto& d : t.drives) {
        if (!value.empty())
            value += ';';
        value += d.letter;
        value += '=';
        value += EnvironmentWord(d.hostRoot);
        if (d.removable)
            value += ":removable";
        if (d.label)
            value += ":" + EnvironmentWord("label=" + *d.label);
    }
    return value;
}

}  // namespace

const DriveEntry* DriveTable::Find(char letter) const {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const auto& d : drives)
        if (d.letter == letter)
            return &d;
    return nullptr;
}

const DriveEntry* DriveTable::Containing(const std::string& hostPath) const {
    const DriveEntry* best = nullptr;
    for (const auto& d : drives) {
        const bool inside = d.hostRoot == "/"
                                ? !hostPath.empty() && hostPath[0] == '/'
                                : hostPath == d.hostRoot || IsUnder(hostPath, d.hostRoot);
        if (inside && (!best || d.hostRoot.size() > best->hostRoot.size()))
            best = &d;
    }
    return best;
}

std::optional<DriveTable> ParseDriveEnvironment(const std::string& value) {
    DriveTable t;
    t.source = DriveMapSource::kEnvironment;
    for (const std::string& item : SplitAt(value, ';', Quotes::kKeep)) {
        const auto equals = item.find('=');
        if (equals == std::string::npos)
            continue;
        const auto letter = ParseLetter(item.substr(0, equals));
        const auto parts = SplitAt(item.substr(equals + 1), ':', Quotes::kRemove);
        if (!letter || parts.empty() || parts[0].empty() || parts[0][0] != '/')
            continue;
        DriveEntry drive{*letter, NormalizeRoot(parts[0]), false, std::nullopt};
        for (size_t i = 1; i < parts.size(); ++i)
            ApplyFlag(parts[i], drive);
        AddDrive(t, std::move(drive));
    }
    if (t.drives.empty())
        return std::nullopt;
    SortByLetter(t);
    return t;
}

std::shared_ptr<const DriveTable> CurrentDriveTable() {
    {
        std::lock_guard lock(tableMutex);
        if (table)
            return table;
    }
    ReloadDriveMap();
    std::lock_guard lock(tableMutex);
    return table;
}

std::optional<DriveEntry> FindDrive(char letter) {
    const auto t = CurrentDriveTable();
    if (const DriveEntry* d = t->Find(letter))
        return *d;
    return std::nullopt;
}

void ReloadDriveMap() {
    auto fresh = std::make_shared<const DriveTable>(LoadTable());
    {
        std::lock_guard lock(tableMutex);
        table = fresh;
    }
    ResetCurrentDirectories();
}

std::string DriveMapEnvironmentValue() {
    return EnvironmentValueOf(*CurrentDriveTable());
}

ULONG DriveMapBits() {
    ULONG bits = 0;
    for (const auto& d : CurrentDriveTable()->drives)
        bits |= 1u << (d.letter - 'A');
    return bits;
}

bool IsDriveReady(const DriveEntry& drive) {
    struct stat st;
    struct statvfs vfs;
    if (stat(drive.hostRoot.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (statvfs(drive.hostRoot.c_str(), &vfs) != 0)
        return false;
    if (!drive.removable || drive.hostRoot == "/")
        return true;
    struct stat parent;
    const std::string up = drive.hostRoot + "/..";
    return stat(up.c_str(), &parent) == 0 && parent.st_dev != st.st_dev;
}

std::string DriveLabel(const DriveEntry& drive) {
    if (drive.label)
        return *drive.label;
    return FileSystemLabel(drive.hostRoot);
}

APIRET StoreDriveLabel(char letter, const std::string& label) {
    auto updated = std::make_shared<DriveTable>(*CurrentDriveTable());
    auto it = std::find_if(updated->drives.begin(), updated->drives.end(),
                           [&](const DriveEntry& d) { return d.letter == letter; });
    if (it == updated->drives.end())
        return ERROR_INVALID_DRIVE;
    it->label = label;
    if (updated->source == DriveMapSource::kEnvironment) {
        setenv("BREVANTO_DRIVES", EnvironmentValueOf(*updated).c_str(), 1);
    } else {
        updated->source = DriveMapSource::kDrivesFile;
        if (APIRET rc = WriteDrivesFile(*updated); rc != NO_ERROR)
            return rc;
    }
    std::lock_guard lock(tableMutex);
    table = std::move(updated);
    return NO_ERROR;
}

}  // namespace dos
