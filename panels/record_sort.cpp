// The file list's comparisons.
#include "panels/record_sort.h"

#include <cstring>

namespace {

unsigned char FoldedByte(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Two-digit years: 0-49 are 2000-2049, 50-99 are 1950-1999; values of 100
// and more (dates after 2079) come after all of them.
unsigned YearOrder(USHORT year) {
    return year < 50 || year >= 100 ? year + 100u : year;
}

SHORT Sign(unsigned left, unsigned right) {
    if (left == right)
        return 0;
    return left > right ? 1 : -1;
}

bool IsDirectory(const FileRecord& record) {
    return (record.attributes & FILE_DIRECTORY) != 0;
}

SHORT Directed(SHORT result, PVOID direction) {
    bool descending =
        static_cast<SortDirection>(LONGFROMMP(direction)) == SortDirection::kDescending;
    return descending ? static_cast<SHORT>(-result) : result;
}

SHORT CompareSizes(const FileRecord& left, const FileRecord& right) {
    if (left.size == right.size)
        return 0;
    return left.size > right.size ? 1 : -1;
}

using KeyComparison = SHORT (*)(const FileRecord&, const FileRecord&);

SHORT CompareByDisplayName(const FileRecord& left, const FileRecord& right) {
    return CompareNames(left.displayName, right.displayName);
}

SHORT CompareExtensions(const FileRecord& left, const FileRecord& right) {
    return CompareNames(NameExtension(left.displayName), NameExtension(right.displayName));
}

enum class DirectoryKey { kSameAsFiles, kNameAscending };

// Directories before files; then the key, reversed for descending, except
// that directories may keep their ascending name order.
SHORT CompareRecords(PRECORDCORE leftCore, PRECORDCORE rightCore, PVOID direction,
                     KeyComparison fileKey, DirectoryKey directoryKey) {
    const FileRecord& left = *AsFileRecord(leftCore);
    const FileRecord& right = *AsFileRecord(rightCore);
    bool leftIsDirectory = IsDirectory(left);
    if (leftIsDirectory != IsDirectory(right))
        return leftIsDirectory ? -1 : 1;
    if (leftIsDirectory && directoryKey == DirectoryKey::kNameAscending)
        return CompareByDisplayName(left, right);
    return Directed(fileKey(left, right), direction);
}

}  // namespace

SHORT CompareNames(PCSZ left, PCSZ right) {
    for (size_t i = 0;; ++i) {
        unsigned char l = FoldedByte(left[i]);
        unsigned char r = FoldedByte(right[i]);
        if (l != r)
            return static_cast<SHORT>(l - r);
        if (l == 0)
            return 0;
    }
}

SHORT CompareDates(const FileRecord& left, const FileRecord& right) {
    if (SHORT result = Sign(YearOrder(left.year), YearOrder(right.year)))
        return result;
    if (SHORT result = Sign(left.month, right.month))
        return result;
    if (SHORT result = Sign(left.day, right.day))
        return result;
    if (SHORT result = Sign(left.hour, right.hour))
        return result;
    return Sign(left.minute, right.minute);
}

PCSZ NameExtension(PCSZ name) {
    PCSZ lastDot = std::strrchr(name, '.');
    if (!lastDot || lastDot == name)
        return "";
    return lastDot + 1;
}

SHORT CompareByName(PRECORDCORE left, PRECORDCORE right, PVOID direction) {
    return CompareRecords(left, right, direction, CompareByDisplayName, DirectoryKey::kSameAsFiles);
}

SHORT CompareByAge(PRECORDCORE left, PRECORDCORE right, PVOID direction) {
    return CompareRecords(left, right, direction, CompareDates, DirectoryKey::kSameAsFiles);
}

SHORT CompareBySize(PRECORDCORE left, PRECORDCORE right, PVOID direction) {
    return CompareRecords(left, right, direction, CompareSizes, DirectoryKey::kNameAscending);
}

SHORT CompareByExtension(PRECORDCORE left, PRECORDCORE right, PVOID direction) {
    return CompareRecords(left, right, direction, CompareExtensions, DirectoryKey::kNameAscending);
}

SortOrder SortOrderOf(USHORT sortKind) {
    constexpr PFNCNRSORT kByKey[] = {CompareByName, CompareByAge, CompareBySize,
                                     CompareByExtension};
    if (sortKind < kSortNameAscending || sortKind > kSortExtensionDescending)
        return {nullptr, SortDirection::kAscending};
    SortDirection direction =
        sortKind >= kSortNameDescending ? SortDirection::kDescending : SortDirection::kAscending;
    return {kByKey[(sortKind - 1) % 4], direction};
}
