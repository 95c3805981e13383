// Building FileRecords from directory search entries.
#include "panels/file_record.h"

#include <cstring>

namespace {

// Adding 80 turns FDATE's count of years since 1980 into years since 1900.
constexpr unsigned kYearsBefore1980 = 80;  // FDATE counts from 1980
// Years since 1900 from 100 up to below this value (2000 to 2079) drop to two digits; 180 (2080)
// and above are kept as they are.
constexpr unsigned kFirstYearAfter2079 = 180;
// Fills the too-long path: one name of 259 characters, which no file system
// holds, so it can never name a real file.
constexpr CHAR kTooLongFiller = '#';

// 1980-1999 give 80-99 and 2000-2079 give 0-79.  Later dates keep 180 and
// more (years since 1900), so that they still sort after everything else.
USHORT TwoDigitYear(unsigned yearsSince1980) {
    // FDATE year 45 (2025) gives 125, which becomes 25; FDATE year 10 (1990) gives 90 and stays;
    // FDATE year 100 (2080) gives 180 and stays.
    unsigned year = yearsSince1980 + kYearsBefore1980;
    if (year >= 100 && year < kFirstYearAfter2079)
        year -= 100;
    return static_cast<USHORT>(year);
}

// The last decimal digit of `value` as a character.
char Digit(unsigned value) {
    return static_cast<char>('0' + value % 10);
}

// The two characters of a field whose tens place is written as the digit or,
// for a leading field, as a space when it is zero.
enum class TensZero { kDigit, kSpace };

// Writes exactly two characters and no terminator. A value of 7 gives " 7" with kSpace and "07"
// with kDigit, and a value of 100 or more keeps only its last two digits.
void PutTwoDigits(char* out, unsigned value, TensZero zero) {
    unsigned tens = (value / 10) % 10;
    out[0] = (tens == 0 && zero == TensZero::kSpace) ? ' ' : Digit(tens);
    out[1] = Digit(value);
}

// Dates after 2079 reach 100 and more; they show their last two digits.
unsigned ShownYear(USHORT year) {
    return year % 100;
}

// Fills eight characters: two-digit fields at 0, 3 and 6, with dashes at 2 and 5. Only a leading
// month or day may start with a space. For example, format 1 with the 5th of March and year 125
// gives " 5-03-25". Every format above 2 is year-day-month.
void PutDate(char* out, const FileRecord& record, ULONG dateFormat) {
    unsigned year = ShownYear(record.year);
    switch (dateFormat) {
        case 0:  // month-day-year
            PutTwoDigits(out, record.month, TensZero::kSpace);
            PutTwoDigits(out + 3, record.day, TensZero::kDigit);
            PutTwoDigits(out + 6, year, TensZero::kDigit);
            break;
        case 1:  // day-month-year
            PutTwoDigits(out, record.day, TensZero::kSpace);
            PutTwoDigits(out + 3, record.month, TensZero::kDigit);
            PutTwoDigits(out + 6, year, TensZero::kDigit);
            break;
        case 2:  // year-month-day
            PutTwoDigits(out, year, TensZero::kDigit);
            PutTwoDigits(out + 3, record.month, TensZero::kDigit);
            PutTwoDigits(out + 6, record.day, TensZero::kDigit);
            break;
        default:  // year-day-month
            PutTwoDigits(out, year, TensZero::kDigit);
            PutTwoDigits(out + 3, record.day, TensZero::kDigit);
            PutTwoDigits(out + 6, record.month, TensZero::kDigit);
            break;
    }
    out[2] = '-';
    out[5] = '-';
}

// Always a 12-hour clock: "12:00a" at midnight, " 9:59p" at 21:59.
void PutTime(char* out, UCHAR hour, UCHAR minute) {
    // Hours 0 and 12 both show as 12. The a or p comes from the 24-hour value, so hour 0 is "12a"
    // and hour 12 is "12p". Seconds are not shown.
    unsigned clockHour = hour % 12 == 0 ? 12 : hour % 12;
    PutTwoDigits(out, clockHour, TensZero::kSpace);
    out[2] = ':';
    PutTwoDigits(out + 3, minute, TensZero::kDigit);
    out[5] = hour < 12 ? 'a' : 'p';
}

// Only an exact match of the whole name counts, so ".." does not match "." and ".x" matches
// neither.
bool IsDotEntry(const FILEFINDBUF3& entry, PCSZ dots) {
    return std::strcmp(entry.achName, dots) == 0;
}

}  // namespace

// Copies the FDATE and FTIME bit fields into the record's own byte-sized fields, keeping the raw
// year count.
void SetRecordDateTime(FileRecord& record, FDATE date, FTIME time) {
    record.day = static_cast<UCHAR>(date.day);
    record.month = static_cast<UCHAR>(date.month);
    record.year = static_cast<USHORT>(date.year);
    record.twoSeconds = static_cast<UCHAR>(time.twosecs);
    record.minute = static_cast<UCHAR>(time.minutes);
    record.hour = static_cast<UCHAR>(time.hours);
}

// Starts from 24 spaces, then writes the attribute letters into columns 0 to 3, the date into 6 to
// 13 and the time into 16 to 21, leaving spaces in between. For example, a read-only archived file
// begins "r--a  " before its date.
void FormatDetailText(FileRecord& record, ULONG dateFormat) {
    char* text = record.detailText;
    std::memset(text, ' ', kDetailTextSize - 1);
    text[0] = (record.attributes & FILE_READONLY) ? 'r' : '-';
    text[1] = (record.attributes & FILE_HIDDEN) ? 'h' : '-';
    text[2] = (record.attributes & FILE_SYSTEM) ? 's' : '-';
    text[3] = (record.attributes & FILE_ARCHIVED) ? 'a' : '-';
    PutDate(text + 6, record, dateFormat);
    PutTime(text + 16, record.hour, record.minute);
    text[kDetailTextSize - 1] = '\0';
}

// The check counts the separator and leaves one byte for the terminator. With CCHMAXPATH at 260, a
// directory of 200 characters and a name of 60 need 261 characters and fail. An empty directory
// gives "\name", the drive-relative path of a root entry.
bool JoinDirectoryPath(PCSZ directoryPath, PCSZ name, CHAR (&path)[kPathBufferSize]) {
    size_t directoryLength = std::strlen(directoryPath);
    size_t nameLength = std::strlen(name);
    if (directoryLength + 1 + nameLength > CCHMAXPATH)
        return false;
    std::memcpy(path, directoryPath, directoryLength);
    path[directoryLength] = '\\';
    std::memcpy(path + directoryLength + 1, name, nameLength + 1);
    return true;
}

// A separator followed by CCHMAXPATH-1 filler characters fills the buffer up to its terminator
// byte.
void SetPathTooLong(CHAR (&path)[kPathBufferSize]) {
    path[0] = '\\';
    std::memset(path + 1, kTooLongFiller, CCHMAXPATH - 1);
    path[CCHMAXPATH] = '\0';
}

// Recognises that filler path by its exact length, its leading separator and filler at both ends.
// strnlen keeps the scan inside the buffer even if there is no terminator.
bool PathTooLong(PCSZ fullPath) {
    return strnlen(fullPath, kPathBufferSize) == CCHMAXPATH && fullPath[0] == '\\' &&
           fullPath[1] == kTooLongFiller && fullPath[CCHMAXPATH - 1] == kTooLongFiller;
}

// Zeroing first provides the terminator. The copy is capped at CCHMAXPATHCOMP-1 characters, well
// inside displayName, so the backslash that BuildFileRecord appends to a directory name still
// fits.
void CopyEntryName(FileRecord& record, const FILEFINDBUF3& entry) {
    std::memset(record.displayName, 0, sizeof(record.displayName));
    std::memcpy(record.displayName, entry.achName, strnlen(entry.achName, CCHMAXPATHCOMP - 1));
}

// Every view text and both column references point into the record itself, so they stay valid for
// as long as the record lives and need no separate freeing.
void LinkRecordTexts(FileRecord& record) {
    record.nameRef = record.displayName;
    record.detailTextRef = record.detailText;
    record.core.pszIcon = record.displayName;
    record.core.pszText = record.displayName;
    record.core.pszName = record.displayName;
    record.core.pszTree = record.displayName;
}

// Keeps everything before the last backslash, so a path without a backslash, or one whose only
// backslash is in front, gives "".
void ParentDirectoryPath(PCSZ directoryPath, CHAR (&parent)[kPathBufferSize]) {
    PCSZ lastSeparator = std::strrchr(directoryPath, '\\');
    size_t length = lastSeparator ? static_cast<size_t>(lastSeparator - directoryPath) : 0;
    if (length > CCHMAXPATH)
        length = 0;
    std::memcpy(parent, directoryPath, length);
    parent[length] = '\0';
}

// ".." gets its parent's path, so acting on it reaches the parent directory. The year is shifted
// after SetRecordDateTime and before FormatDetailText, so the detail text shows the two-digit
// form.
RecordBuilt BuildFileRecord(FileRecord& record, const FILEFINDBUF3& entry, PCSZ directoryPath,
                            ULONG dateFormat) {
    if (IsDotEntry(entry, "."))
        return RecordBuilt::kNo;
    if (IsDotEntry(entry, ".."))
        ParentDirectoryPath(directoryPath, record.fullPath);
    else if (!JoinDirectoryPath(directoryPath, entry.achName, record.fullPath))
        SetPathTooLong(record.fullPath);

    CopyEntryName(record, entry);
    if (entry.attrFile & FILE_DIRECTORY)
        std::strcat(record.displayName, "\\");
    record.size = entry.cbFile;
    record.attributes = entry.attrFile;

    SetRecordDateTime(record, entry.fdateLastWrite, entry.ftimeLastWrite);
    record.year = TwoDigitYear(record.year);
    FormatDetailText(record, dateFormat);

    // Read-only records cannot be edited directly in the container.
    record.core.flRecordAttr = CRA_RECORDREADONLY | CRA_COLLAPSED;
    LinkRecordTexts(record);
    return RecordBuilt::kYes;
}
