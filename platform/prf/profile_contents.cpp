#include "profile_contents.h"

#include <algorithm>
#include <cctype>
#include <optional>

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
    return std::all_of(bytes.begin(), bytes.end(), [&](char c) {
        return c >= 0x20 && c < 0x7F && c != '%' && special.find(c) == special.npos;
    });
}

std::string Escape(std::string_view bytes, std::string_view special) {
    if (NeedsNoEscape(bytes, special))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size());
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
    return out;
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

std::string EncodeHex(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0x0F];
    }
    return out;
}

// Numbers and other mostly unprintable blocks read best as hex; text-like
// blocks (such as tables of names) as escaped text.
std::string FormatData(std::string_view bytes) {
    auto printable =
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (bytes.empty() || printable * 2 < static_cast<long>(bytes.size()))
        return std::string(kHexPrefix) + EncodeHex(bytes);
    return std::string(kDataPrefix) + Escape(bytes, "");
}

// A string that happens to begin like a data value gets its first byte escaped.
std::string FormatString(std::string_view bytes) {
    std::string out = Escape(bytes, "");
    if (out.starts_with(kHexPrefix) || out.starts_with(kDataPrefix)) {
        std::string first;
        AppendEscapedByte(first, static_cast<unsigned char>(out[0]));
        out.replace(0, 1, first);
    }
    return out;
}

std::string FormatKey(std::string_view key) {
    std::string out = Escape(key, "=");
    if (!out.empty() && (out[0] == '[' || out[0] == '#' || out[0] == ';' || out[0] == ' ')) {
        std::string first;
        AppendEscapedByte(first, static_cast<unsigned char>(out[0]));
        out.replace(0, 1, first);
    }
    return out;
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
    auto it = section->keyIndex.find(key);
    return it == section->keyIndex.end() ? nullptr : &section->entries[it->second].value;
}

void ProfileContents::Set(std::string_view application, std::string_view key, ProfileValue value) {
    ProfileSection* section = FindSection(application);
    if (!section) {
        sectionIndex_.emplace(std::string(application), sections_.size());
        sections_.push_back(ProfileSection{std::string(application), {}, {}});
        section = &sections_.back();
    }
    auto [it, added] = section->keyIndex.emplace(std::string(key), section->entries.size());
    if (!added) {
        section->entries[it->second].value = std::move(value);
        return;
    }
    section->entries.push_back(ProfileEntry{std::string(key), std::move(value)});
}

void ProfileContents::RemoveKey(std::string_view application, std::string_view key) {
    ProfileSection* section = FindSection(application);
    if (!section)
        return;
    auto it = section->keyIndex.find(key);
    if (it == section->keyIndex.end())
        return;
    size_t removed = it->second;
    section->entries.erase(section->entries.begin() + static_cast<std::ptrdiff_t>(removed));
    section->keyIndex.erase(it);
    for (auto& [name, position] : section->keyIndex) {
        if (position > removed)
            --position;
    }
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

// Reads one line that is neither blank nor a comment; false when it is damaged.
bool ParseLine(std::string_view line, std::optional<std::string>& application,
               ProfileContents& contents) {
    if (line[0] == '[') {
        // A damaged header drops the keys below it rather than filing them
        // under the previous application.
        application.reset();
        if (line.size() >= 2 && line.back() == ']')
            application = Unescape(line.substr(1, line.size() - 2));
        return application.has_value();
    }
    size_t equals = line.find('=');
    if (!application || equals == line.npos)
        return false;
    auto key = Unescape(line.substr(0, equals));
    auto value = ParseValue(line.substr(equals + 1));
    if (!key || !value)
        return false;
    contents.Set(*application, *key, std::move(*value));
    return true;
}

}  // namespace

ProfileContents ParseProfileText(std::string_view text, size_t* damagedLines) {
    ProfileContents contents;
    std::optional<std::string> application;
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
        if (line.find('\0') != line.npos || !ParseLine(line, application, contents))
            ++damaged;
    }
    if (damagedLines)
        *damagedLines = damaged;
    return contents;
}

std::string FormatProfileText(const ProfileContents& contents) {
    std::string text = "# Profile: [application] and key=value lines; %HH stands for one byte.\n";
    for (const auto& section : contents.sections()) {
        text += '\n';
        text += '[' + Escape(section.application, "]") + "]\n";
        for (const auto& entry : section.entries) {
            text += FormatKey(entry.key);
            text += '=';
            text += entry.value.kind == ValueKind::String ? FormatString(entry.value.bytes)
                                                          : FormatData(entry.value.bytes);
            text += '\n';
        }
    }
    return text;
}

}  // namespace os2prf
