#include "file_attributes.h"

#include "errno_map.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dos {

namespace {

constexpr time_t kQuarterHour = 15 * 60;
constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127;

ULONG ReadLittleEndian32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<ULONG>(p[3]) << 24);
}

// The binary form: version (16 bits), the version again, then the version's
// record, whose attribute word is first in version 1 and second otherwise.
ULONG ParseBinaryDosAttrib(const unsigned char* p, size_t size) {
    if (size < 8)
        return 0;
    const unsigned version = p[0] | (p[1] << 8);
    const size_t offset = version == 1 ? 4 : 8;
    if (version < 1 || version > 5 || size < offset + 4)
        return 0;
    return ReadLittleEndian32(p + offset);
}

void FillDate(const struct tm& tm, FDATE& date, FTIME& time) {
    date.day = static_cast<USHORT>(tm.tm_mday);
    date.month = static_cast<USHORT>(tm.tm_mon + 1);
    date.year = static_cast<USHORT>(tm.tm_year + 1900 - kFirstYear);
    time.hours = static_cast<USHORT>(tm.tm_hour);
    time.minutes = static_cast<USHORT>(tm.tm_min);
    time.twosecs = static_cast<USHORT>(tm.tm_sec / 2);
}

bool LocalTime(time_t t, struct tm& tm) {
    if (!localtime_r(&t, &tm))
        return false;
    return tm.tm_year + 1900 >= kFirstYear && tm.tm_year + 1900 <= kLastYear;
}

void Clamp(time_t t, FDATE& date, FTIME& time) {
    struct tm tm {};
    const bool early = localtime_r(&t, &tm) ? tm.tm_year + 1900 < kFirstYear : t < 0;
    if (early) {
        date = FDATE{1, 1, 0};
        time = FTIME{0, 0, 0};
    } else {
        date = FDATE{31, 12, kLastYear - kFirstYear};
        time = FTIME{29, 59, 23};
    }
}

}  // namespace

ULONG ParseDosAttrib(const char* value, size_t size) {
    if (size >= 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        const std::string text(value, strnlen(value, size));
        return static_cast<ULONG>(std::strtoul(text.c_str() + 2, nullptr, 16));
    }
    return ParseBinaryDosAttrib(reinterpret_cast<const unsigned char*>(value), size);
}

std::string FormatDosAttrib(ULONG attributes) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", attributes);
    return text;
}

XattrLookup ReadDosAttrib(const char* hostPath, ULONG& attributes) {
    char value[256];
    const ssize_t size = lgetxattr(hostPath, kDosAttribName, value, sizeof value);
    if (size >= 0) {
        attributes = ParseDosAttrib(value, static_cast<size_t>(size));
        return XattrLookup::kFound;
    }
    attributes = 0;
    return errno == ENOTSUP ? XattrLookup::kUnsupported : XattrLookup::kAbsent;
}

bool IsReadOnly(const struct stat& st) {
    return !S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR);
}

bool OwnerMayList(int directoryFd, bool listing) {
    struct stat st;
    if (fstat(directoryFd, &st) != 0)
        return false;
    const mode_t needed = listing ? (S_IRUSR | S_IXUSR) : S_IXUSR;
    return (st.st_mode & needed) == needed;
}

APIRET QueryAttributes(const std::string& hostPath, ULONG& attributes) {
    struct stat st;
    if (lstat(hostPath.c_str(), &st) != 0)
        return ApiretFromErrno(errno);
    attributes = 0;
    if (S_ISLNK(st.st_mode)) {
        attributes |= FILE_LINK;
        struct stat target;
        if (stat(hostPath.c_str(), &target) == 0)
            st = target;
    }
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_DIRECTORY;
    if (IsReadOnly(st))
        attributes |= FILE_READONLY;
    const auto slash = hostPath.rfind('/');
    if (hostPath.compare(slash + 1, 1, ".") == 0)
        attributes |= FILE_HIDDEN;
    ULONG stored = 0;
    ReadDosAttrib(hostPath.c_str(), stored);
    attributes |= stored & kXattrAttributes;
    return NO_ERROR;
}

APIRET SetAttributes(const std::string& hostPath, ULONG attributes) {
    struct stat st;
    if (lstat(hostPath.c_str(), &st) != 0)
        return ApiretFromErrno(errno);
    if (!S_ISLNK(st.st_mode)) {
        const mode_t mode = (attributes & FILE_READONLY)
                                ? st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)
                                : st.st_mode | S_IWUSR;
        if (mode != st.st_mode && chmod(hostPath.c_str(), mode & 07777) != 0)
            return ApiretFromErrno(errno);
    }
    ULONG stored = 0;
    const XattrLookup had = ReadDosAttrib(hostPath.c_str(), stored);
    const ULONG wanted = attributes & kSettableAttributes;
    if (had == XattrLookup::kFound && stored == wanted)
        return NO_ERROR;
    if (had != XattrLookup::kFound && (wanted & kXattrAttributes) == 0)
        return NO_ERROR;
    const std::string text = FormatDosAttrib(wanted);
    if (lsetxattr(hostPath.c_str(), kDosAttribName, text.data(), text.size(), 0) != 0)
        return errno == EPERM && S_ISLNK(st.st_mode) ? NO_ERROR : ApiretFromErrno(errno);
    return NO_ERROR;
}

void ToFDateFTime(time_t t, FDATE& date, FTIME& time) {
    struct tm tm {};
    if (LocalTime(t, tm))
        FillDate(tm, date, time);
    else
        Clamp(t, date, time);
}

bool FromFDateFTime(FDATE date, FTIME time, time_t& t) {
    if (date.day == 0 || date.month == 0 || date.month > 12)
        return false;
    struct tm tm {};
    tm.tm_year = date.year + kFirstYear - 1900;
    tm.tm_mon = date.month - 1;
    tm.tm_mday = date.day;
    tm.tm_hour = time.hours;
    tm.tm_min = time.minutes;
    tm.tm_sec = time.twosecs * 2;
    tm.tm_isdst = -1;
    t = mktime(&tm);
    return t != -1;
}

void TimeConverter::Convert(time_t t, FDATE& date, FTIME& time) {
    const time_t start = t - ((t % kQuarterHour) + kQuarterHour) % kQuarterHour;
    if (start != blockStart_) {
        if (!LocalTime(start, blockTm_)) {
            blockStart_ = -1;
            ToFDateFTime(t, date, time);
            return;
        }
        blockStart_ = start;
    }
    // Zone offsets and their changes fall on quarter hours, so within a block
    // only minutes and seconds move.
    const int offset = static_cast<int>(t - start);
    struct tm tm = blockTm_;
    tm.tm_min += offset / 60;
    tm.tm_sec = offset % 60;
    FillDate(tm, date, time);
}

}  // namespace dos
