// The contents of one profile: applications in the order they were first
// written, each with its keys in the order they were first written.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace os2prf {

// A string is kept without its terminating zero; data is any bytes.
enum class ValueKind { String, Data };

struct ProfileValue {
    ValueKind kind = ValueKind::String;
    std::string bytes;

    bool operator==(const ProfileValue&) const = default;
};

struct ProfileEntry {
    std::string key;
    ProfileValue value;
};

// Finds a std::string key by a std::string_view without building a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using NameIndex = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;

struct ProfileSection {
    std::string application;
    std::vector<ProfileEntry> entries;
    NameIndex keyIndex;  // key -> position in entries
};

// Lookups go through the indexes, so reading or writing a profile of many
// keys costs time in proportion to its size, not to its square.
class ProfileContents {
  public:
    const ProfileValue* Find(std::string_view application, std::string_view key) const;
    // Replaces the value in place, or appends the key (and its application).
    void Set(std::string_view application, std::string_view key, ProfileValue value);
    void RemoveKey(std::string_view application, std::string_view key);
    void RemoveApplication(std::string_view application);

    const std::vector<ProfileSection>& sections() const { return sections_; }

  private:
    ProfileSection* FindSection(std::string_view application);
    const ProfileSection* FindSection(std::string_view application) const;
    void RebuildSectionIndex();

    std::vector<ProfileSection> sections_;
    NameIndex sectionIndex_;  // application -> position in sections_
};

// Text form: UTF-8, "[application]" lines, "key=value" lines, each ended by
// a line end; bytes that are not printable UTF-8 appear as %HH. A line that
// cannot be read (a last line without its end included) is skipped and
// counted in *damagedLines.
ProfileContents ParseProfileText(std::string_view text, size_t* damagedLines = nullptr);
std::string FormatProfileText(const ProfileContents& contents);

}  // namespace os2prf
