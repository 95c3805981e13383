// File attributes and time stamps as OS/2 sees them.
//
// Read-only is the owner write bit; hidden is a leading "." or the DOS
// attribute extended attribute (user.DOSATTRIB); system and archived live only
// in that attribute.  It is read in the hex-text form ("0x20") and in the
// versioned binary form (versions 1 to 5), and written in the hex-text form.
#pragma once

#include <os2.h>

#include <sys/stat.h>

#include <ctime>
#include <string>
#include <string_view>

namespace dos {

inline constexpr const char* kDosAttribName = "user.DOSATTRIB";
inline constexpr ULONG kXattrAttributes = FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
inline constexpr ULONG kSettableAttributes = FILE_READONLY | kXattrAttributes;

// The attribute bits stored in a user.DOSATTRIB value; 0 when it is not understood.
ULONG ParseDosAttrib(const char* value, size_t size);
std::string FormatDosAttrib(ULONG attributes);

enum class XattrLookup { kFound, kAbsent, kUnsupported };
// Reads user.DOSATTRIB of a path without following a final symbolic link.
XattrLookup ReadDosAttrib(const char* hostPath, ULONG& attributes);

// The full attribute word of a path: type (of the target for a link),
// read-only, hidden, system, archived, FILE_LINK.
APIRET QueryAttributes(const std::string& hostPath, ULONG& attributes);

// Sets read-only (mode bit) and hidden/system/archived (extended attribute).
// Directory and link bits in the request are ignored.
APIRET SetAttributes(const std::string& hostPath, ULONG attributes);

// True when the platform's own read-only bit forbids changing the entry.
bool IsReadOnly(const struct stat& st);

// The owner's permission bits are the platform's own rule, as the write bit
// is for read-only, so they hold for root too: listing a directory takes read
// and search permission, looking up one name in it search permission.
bool OwnerMayList(int directoryFd, bool listing);

// Local-time conversions; dates before 1980 read as 1980-01-01 00:00.
void ToFDateFTime(time_t t, FDATE& date, FTIME& time);
// False when the date is zero or invalid.
bool FromFDateFTime(FDATE date, FTIME time, time_t& t);

// Converts many time stamps; consecutive stamps in one quarter hour share a
// single local-time conversion.
class TimeConverter {
  public:
    void Convert(time_t t, FDATE& date, FTIME& time);

  private:
    time_t blockStart_ = -1;
    struct tm blockTm_ {};
};

}  // namespace dos
