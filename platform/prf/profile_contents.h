// The contents of one profile: applications in the order they were first
// written, each with its keys in the order they were first written.
#pragma once

#include <cstdint>
#include <optional>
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

// The positions of a section's keys, found by name: open addressing over
// 32-bit positions into the entries, which hold the names themselves, so the
// index allocates when it grows, never once per key.
class KeyPositions {
  public:
    // The position of the entry holding `key`, or none.
    std::optional<size_t> Find(std::string_view key,
                               const std::vector<ProfileEntry>& entries) const;
    // Indexes entries[position] unless an entry of its key is indexed
    // already; returns the position indexed for that key.
    size_t Insert(size_t position, const std::vector<ProfileEntry>& entries);
    // Empties the index, with room for that many keys.
    void Reset(size_t expectedKeys);
    // Indexes every entry again (after one was removed).
    void Rebuild(const std::vector<ProfileEntry>& entries);

  private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t positionPlusOne = 0;  // 0: empty
    };
    void Grow(size_t wanted);

    std::vector<Slot> slots_;  // a power of two long, at most half full
    size_t used_ = 0;
};

struct ProfileSection {
    std::string application;
    std::vector<ProfileEntry> entries;
    KeyPositions keyPositions;
};

// Lookups go through the indexes, so reading or writing a profile of many
// keys costs time in proportion to its size, not to its square.
class ProfileContents {
  public:
    const ProfileValue* Find(std::string_view application, std::string_view key) const;
    // Replaces the value in place, or appends the key (and its application).
    void Set(std::string_view application, std::string_view key, ProfileValue value);
    // The section of an application, added at the end when it has none; the
    // reference holds until another section is added or removed.
    ProfileSection& SectionFor(std::string_view application);
    // For a reader of many keys: appends a key without looking it up, and
    // IndexKeys, once all are in, merges a repeated key into its first place
    // with its last value, as Set would have, in one pass.
    static void AppendKey(ProfileSection& section, std::string key, ProfileValue value);
    // Makes room for that many more keys in the section.
    static void ExpectKeys(ProfileSection& section, size_t count);
    void IndexKeys();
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
// The same into `text`, whose memory is used again: a profile written many
// times keeps one buffer instead of touching fresh memory for each write.
void FormatProfileText(const ProfileContents& contents, std::string& text);

}  // namespace os2prf
