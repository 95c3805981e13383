#include "profile_contents.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace os2prf {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kHexPrefix = "hex:";
constexpr std::string_view kDataPrefix = "data:";

// Length of the well-formed UTF-8 sequence of two or more bytes at text[at], or 0.
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    if (byte(at + 1) < secondLow || byte(at + 1) > secondHigh)
        return 0;
    for (size_t i = at + 2; i < at + length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

void AppendEscapedByte(std::string& out, unsigned char byte) {
    out += '%';
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

// Printable UTF-8 is kept; control bytes, '%', broken UTF-8 and the given
// special characters become %HH.
// Printable ASCII other than '%' and the special characters stays as it is.
bool NeedsNoEscape(std::string_view bytes, std::string_view special) {
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || byte == '%')
            return false;
    }
    return special.empty() || bytes.find_first_of(special) == std::string_view::npos;
}

// Appends in place: a profile of many keys is written without a string per key.
void AppendEscaped(std::string& out, std::string_view bytes, std::string_view special) {
    if (NeedsNoEscape(bytes, special)) {
        out.append(bytes);
        return;
    }
    for (size_t i = 0; i < bytes.size();) {
        auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            size_t length = Utf8SequenceLength(bytes, i);
            if (length == 0) {
                AppendEscapedByte(out, byte);
                ++i;
            } else {
                out.append(bytes.substr(i, length));
                i += length;
            }
            continue;
        }
        if (byte < 0x20 || byte == 0x7F || byte == '%' || special.find(bytes[i]) != special.npos)
            AppendEscapedByte(out, byte);
        else
            out += bytes[i];
        ++i;
    }
}

// Escapes the byte at `at` of out, which was appended unescaped.
void EscapeAppendedByte(std::string& out, size_t at) {
    std::string escaped;
    AppendEscapedByte(escaped, static_cast<unsigned char>(out[at]));
    out.replace(at, 1, escaped);
}

std::optional<int> HexValue(char c) {
    auto at = kHexDigits.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (at == kHexDigits.npos)
        return std::nullopt;
    return static_cast<int>(at);
}

std::optional<std::string> Unescape(std::string_view text) {
    if (text.find('%') == text.npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        auto high = HexValue(text[i + 1]);
        auto low = HexValue(text[i + 2]);
        if (!high || !low)
            return std::nullopt;
        out += static_cast<char>(*high * 16 + *low);
        i += 2;
    }
    return out;
}

std::optional<std::string> DecodeHex(std::string_view text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 2) {
        auto high = HexValue(text[i]);
        auto low = HexValue(text[i + 1]);
        if (!high || !low)
            return std::nullopt;
        out += static_cast<char>(*high * 16 + *low);
    }
    return out;
}

void AppendHex(std::string& out, std::string_view bytes) {
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0x0F];
    }
}

// Numbers and other mostly unprintable blocks read best as hex; text-like
// blocks (such as tables of names) as escaped text.
void AppendData(std::string& out, std::string_view bytes) {
    auto printable =
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (bytes.empty() || printable * 2 < static_cast<long>(bytes.size())) {
        out.append(kHexPrefix);
        AppendHex(out, bytes);
        return;
    }
    out.append(kDataPrefix);
    AppendEscaped(out, bytes, "");
}

// A string that happens to begin like a data value gets its first byte escaped.
void AppendString(std::string& out, std::string_view bytes) {
    const size_t at = out.size();
    AppendEscaped(out, bytes, "");
    std::string_view added = std::string_view(out).substr(at);
    if (added.starts_with(kHexPrefix) || added.starts_with(kDataPrefix))
        EscapeAppendedByte(out, at);
}

// A key that begins like a header, a comment or with a blank gets its first
// byte escaped.
void AppendKey(std::string& out, std::string_view key) {
    const size_t at = out.size();
    AppendEscaped(out, key, "=");
    if (out.size() > at && (out[at] == '[' || out[at] == '#' || out[at] == ';' || out[at] == ' '))
        EscapeAppendedByte(out, at);
}

std::optional<ProfileValue> ParseValue(std::string_view text) {
    if (text.starts_with(kHexPrefix)) {
        auto bytes = DecodeHex(text.substr(kHexPrefix.size()));
        if (!bytes)
            return std::nullopt;
        return ProfileValue{ValueKind::Data, std::move(*bytes)};
    }
    if (text.starts_with(kDataPrefix)) {
        auto bytes = Unescape(text.substr(kDataPrefix.size()));
        if (!bytes)
            return std::nullopt;
        return ProfileValue{ValueKind::Data, std::move(*bytes)};
    }
    auto bytes = Unescape(text);
    if (!bytes)
        return std::nullopt;
    return ProfileValue{ValueKind::String, std::move(*bytes)};
}

}  // namespace

namespace {

uint32_t HashOfName(std::string_view name) {
    return static_cast<uint32_t>(std::hash<std::string_view>{}(name));
}

}  // namespace

std::optional<size_t> KeyPositions::Find(std::string_view key,
                                         const std::vector<ProfileEntry>& entries) const {
    if (slots_.empty())
        return std::nullopt;
    const uint32_t hash = HashOfName(key);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.positionPlusOne == 0)
            return std::nullopt;
        if (slot.hash == hash && entries[slot.positionPlusOne - 1].key == key)
            return slot.positionPlusOne - 1;
    }
}

size_t KeyPositions::Insert(size_t position, const std::vector<ProfileEntry>& entries) {
    if ((used_ + 1) * 2 > slots_.size())
        Grow(used_ + 1);
    const std::string& key = entries[position].key;
    const uint32_t hash = HashOfName(key);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.positionPlusOne == 0) {
            slot = Slot{hash, static_cast<uint32_t>(position + 1)};
            ++used_;
            return position;
        }
        if (slot.hash == hash && entries[slot.positionPlusOne - 1].key == key)
            return slot.positionPlusOne - 1;
    }
}

// Moves every slot to a table with room for `wanted` keys; the stored hashes
// spare hashing the names again.
void KeyPositions::Grow(size_t wanted) {
    size_t size = 16;
    while (size < wanted * 2)
        size *= 2;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    const size_t mask = size - 1;
    for (const Slot& slot : old) {
        if (slot.positionPlusOne == 0)
            continue;
        size_t at = slot.hash & mask;
        while (slots_[at].positionPlusOne != 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void KeyPositions::Reset(size_t expectedKeys) {
    slots_.clear();
    used_ = 0;
    Grow(expectedKeys);
}

void KeyPositions::Rebuild(const std::vector<ProfileEntry>& entries) {
    Reset(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        Insert(i, entries);
}

ProfileSection* ProfileContents::FindSection(std::string_view application) {
    auto it = sectionIndex_.find(application);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const ProfileSection* ProfileContents::FindSection(std::string_view application) const {
    auto it = sectionIndex_.find(application);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

void ProfileContents::RebuildSectionIndex() {
    sectionIndex_.clear();
    for (size_t i = 0; i < sections_.size(); ++i)
        sectionIndex_.emplace(sections_[i].application, i);
}

const ProfileValue* ProfileContents::Find(std::string_view application,
                                          std::string_view key) const {
    const ProfileSection* section = FindSection(application);
    if (!section)
        return nullptr;
    std::optional<size_t> position = section->keyPositions.Find(key, section->entries);
    return position ? &section->entries[*position].value : nullptr;
}

ProfileSection& ProfileContents::SectionFor(std::string_view application) {
    if (ProfileSection* section = FindSection(application))
        return *section;
    sectionIndex_.emplace(std::string(application), sections_.size());
    sections_.push_back(ProfileSection{std::string(application), {}, {}});
    return sections_.back();
}

void ProfileContents::AppendKey(ProfileSection& section, std::string key, ProfileValue value) {
    section.entries.push_back(ProfileEntry{std::move(key), std::move(value)});
}

void ProfileContents::ExpectKeys(ProfileSection& section, size_t count) {
    section.entries.reserve(section.entries.size() + count);
}

void ProfileContents::IndexKeys() {
    for (ProfileSection& section : sections_) {
        std::vector<ProfileEntry>& entries = section.entries;
        section.keyPositions.Reset(entries.size());
        size_t kept = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i != kept)
                entries[kept] = std::move(entries[i]);
            size_t indexed = section.keyPositions.Insert(kept, entries);
            if (indexed != kept) {
                entries[indexed].value = std::move(entries[kept].value);
                continue;
            }
            ++kept;
        }
        entries.resize(kept);
    }
}

void ProfileContents::Set(std::string_view application, std::string_view key, ProfileValue value) {
    ProfileSection& section = SectionFor(application);
    if (std::optional<size_t> position = section.keyPositions.Find(key, section.entries)) {
        section.entries[*position].value = std::move(value);
        return;
    }
    section.entries.push_back(ProfileEntry{std::string(key), std::move(value)});
    section.keyPositions.Insert(section.entries.size() - 1, section.entries);
}

void ProfileContents::RemoveKey(std::string_view application, std::string_view key) {
    ProfileSection* section = FindSection(application);
    if (!section)
        return;
    std::optional<size_t> position = section->keyPositions.Find(key, section->entries);
    if (!position)
        return;
    section->entries.erase(section->entries.begin() + static_cast<std::ptrdiff_t>(*position));
    section->keyPositions.Rebuild(section->entries);
    if (section->entries.empty())
        RemoveApplication(application);
}

void ProfileContents::RemoveApplication(std::string_view application) {
    auto it = sectionIndex_.find(application);
    if (it == sectionIndex_.end())
        return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    RebuildSectionIndex();
}

namespace {

// Where the lines being read go: the application of the last header, and its
// section once a key of it was read (a header without keys adds none).
struct ReadPosition {
    std::optional<std::string> application;
    ProfileSection* section = nullptr;
    size_t linesBelowHeader = 0;  // up to the next header: room for the keys
};

// The lines of `text` before the next header line.
size_t LinesBeforeNextHeader(std::string_view text) {
    size_t header = text.starts_with('[') ? 0 : text.find("\n[");
    std::string_view below = text.substr(0, header);
    return static_cast<size_t>(std::count(below.begin(), below.end(), '\n')) + 1;
}

// Reads one line that is neither blank nor a comment; false when it is damaged.
bool ParseLine(std::string_view line, ReadPosition& at, ProfileContents& contents) {
    if (line[0] == '[') {
        // A damaged header drops the keys below it rather than filing them
        // under the previous application.
        at.application.reset();
        at.section = nullptr;
        if (line.size() >= 2 && line.back() == ']')
            at.application = Unescape(line.substr(1, line.size() - 2));
        return at.application.has_value();
    }
    size_t equals = line.find('=');
    if (!at.application || equals == line.npos)
        return false;
    auto key = Unescape(line.substr(0, equals));
    auto value = ParseValue(line.substr(equals + 1));
    if (!key || !value)
        return false;
    if (!at.section) {
        at.section = &contents.SectionFor(*at.application);
        ProfileContents::ExpectKeys(*at.section, at.linesBelowHeader);
    }
    ProfileContents::AppendKey(*at.section, std::move(*key), std::move(*value));
    return true;
}

}  // namespace

ProfileContents ParseProfileText(std::string_view text, size_t* damagedLines) {
    ProfileContents contents;
    ReadPosition at;
    size_t damaged = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        // A last line without its line end is where a write was cut short:
        // its value may be cut too.
        if (end == text.npos) {
            ++damaged;
            break;
        }
        std::string_view line = text.substr(0, end);
        text = text.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        // Zero bytes are never written (they appear as %00): they are what
        // a file filled by a crash or a stray device holds.
        if (line.find('\0') != line.npos || !ParseLine(line, at, contents))
            ++damaged;
        else if (line[0] == '[')
            at.linesBelowHeader = LinesBeforeNextHeader(text);
    }
    contents.IndexKeys();
    if (damagedLines)
        *damagedLines = damaged;
    return contents;
}

std::string FormatProfileText(const ProfileContents& contents) {
    std::string text;
    FormatProfileText(contents, text);
    return text;
}

void FormatProfileText(const ProfileContents& contents, std::string& text) {
    text = "# Profile: [application] and key=value lines; %HH stands for one byte.\n";
    size_t plainSize = text.size();
    for (const auto& section : contents.sections()) {
        plainSize += section.application.size() + 4;
        for (const auto& entry : section.entries)
            plainSize += entry.key.size() + entry.value.bytes.size() + 2;
    }
    text.reserve(plainSize + plainSize / 8);
    for (const auto& section : contents.sections()) {
        text += "\n[";
        AppendEscaped(text, section.application, "]");
        text += "]\n";
        for (const auto& entry : section.entries) {
            AppendKey(text, entry.key);
            text += '=';
            if (entry.value.kind == ValueKind::String)
                AppendString(text, entry.value.bytes);
            else
                AppendData(text, entry.value.bytes);
            text += '\n';
        }
    }
}

}  // namespace os2prf
