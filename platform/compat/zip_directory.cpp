// Only the end records and the central directory are read; offsets are
// checked against the file before every access, so a damaged archive gives
// nothing rather than a wrong read.
#include "zip_directory.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace compat {
namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr size_t kEndSize = 22;
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kZip64EndSize = 56;
constexpr size_t kEntrySize = 46;
constexpr size_t kLongestComment = 0xFFFF;

// Little-endian fields of a byte string, checked against its size.
class Bytes {
  public:
    explicit Bytes(std::string data) : data_(std::move(data)) {}
    size_t size() const { return data_.size(); }
    bool Has(uint64_t offset, uint64_t length) const {
        return offset <= data_.size() && length <= data_.size() - offset;
    }
    uint64_t Field(uint64_t offset, int width) const {
        uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(data_[offset + i]);
        }
        return value;
    }
    std::string Text(uint64_t offset, uint64_t length) const {
        return data_.substr(offset, length);
    }

  private:
    std::string data_;
};

std::optional<std::string> ReadRange(std::ifstream& file, uint64_t offset, uint64_t length) {
    std::string data(length, '\0');
    file.seekg(static_cast<std::streamoff>(offset));
    if (!file.read(data.data(), static_cast<std::streamsize>(length))) {
        return std::nullopt;
    }
    return data;
}

struct DirectoryPlace {
    uint64_t start = 0;  // in the file
    uint64_t size = 0;
    uint64_t count = 0;
    std::string comment;
};

// The last end record whose comment reaches exactly to the end of the file.
std::optional<size_t> FindEndRecord(const Bytes& tail) {
    if (tail.size() < kEndSize) {
        return std::nullopt;
    }
    for (size_t at = tail.size() - kEndSize + 1; at-- > 0;) {
        if (tail.Field(at, 4) == kEndSignature &&
            at + kEndSize + tail.Field(at + 20, 2) == tail.size()) {
            return at;
        }
    }
    return std::nullopt;
}

// Archives of more than 65,535 members or 4 GiB keep the directory's place
// in a second end record, which a locator before the first one points at.
bool ReadZip64Place(std::ifstream& file, uint64_t endOffset, DirectoryPlace& place) {
    if (endOffset < kZip64LocatorSize) {
        return false;
    }
    std::optional<std::string> locator =
        ReadRange(file, endOffset - kZip64LocatorSize, kZip64LocatorSize);
    if (!locator || Bytes(*locator).Field(0, 4) != kZip64LocatorSignature) {
        return false;
    }
    uint64_t recordOffset = Bytes(*locator).Field(8, 8);
    if (recordOffset > endOffset) {
        return false;
    }
    std::optional<std::string> record = ReadRange(file, recordOffset, kZip64EndSize);
    if (!record || Bytes(*record).Field(0, 4) != kZip64EndSignature) {
        return false;
    }
    Bytes fields(*record);
    place.count = fields.Field(32, 8);
    place.size = fields.Field(40, 8);
    if (place.size > recordOffset) {
        return false;
    }
    place.start = recordOffset - place.size;
    return true;
}

std::optional<DirectoryPlace> FindDirectory(std::ifstream& file, uint64_t fileSize) {
    uint64_t tailLength = std::min<uint64_t>(fileSize, kEndSize + kLongestComment);
    std::optional<std::string> tailData = ReadRange(file, fileSize - tailLength, tailLength);
    if (!tailData) {
        return std::nullopt;
    }
    Bytes tail(std::move(*tailData));
    std::optional<size_t> end = FindEndRecord(tail);
    if (!end) {
        return std::nullopt;
    }
    DirectoryPlace place;
    uint64_t endOffset = fileSize - tailLength + *end;
    place.count = tail.Field(*end + 10, 2);
    place.size = tail.Field(*end + 12, 4);
    place.comment = tail.Text(*end + kEndSize, tail.Field(*end + 20, 2));
    if (place.count == 0xFFFF || place.size == 0xFFFFFFFF) {
        return ReadZip64Place(file, endOffset, place) ? std::optional(place) : std::nullopt;
    }
    // Measured back from the end record, so data put before the archive
    // (a self-extracting stub) does not move it.
    if (place.size > endOffset) {
        return std::nullopt;
    }
    place.start = endOffset - place.size;
    return place;
}

}  // namespace

std::optional<ArchiveDirectory> ReadArchiveDirectory(const std::string& hostPath) {
    std::ifstream file(hostPath, std::ios::binary | std::ios::ate);
    if (!file) {
        return std::nullopt;
    }
    auto fileSize = static_cast<uint64_t>(file.tellg());
    std::optional<DirectoryPlace> place = FindDirectory(file, fileSize);
    if (!place || place->count > place->size / kEntrySize) {
        return std::nullopt;
    }
    std::optional<std::string> data = ReadRange(file, place->start, place->size);
    if (!data) {
        return std::nullopt;
    }
    Bytes directory(std::move(*data));
    ArchiveDirectory result;
    result.comment = std::move(place->comment);
    uint64_t at = 0;
    for (uint64_t i = 0; i < place->count; ++i) {
        if (!directory.Has(at, kEntrySize) || directory.Field(at, 4) != kEntrySignature) {
            return std::nullopt;
        }
        uint64_t nameLength = directory.Field(at + 28, 2);
        uint64_t otherLength = directory.Field(at + 30, 2) + directory.Field(at + 32, 2);
        if (!directory.Has(at + kEntrySize, nameLength + otherLength)) {
            return std::nullopt;
        }
        result.names.push_back(directory.Text(at + kEntrySize, nameLength));
        at += kEntrySize + nameLength + otherLength;
    }
    return result;
}

}  // namespace compat
