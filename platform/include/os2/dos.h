// Base services: drives, paths, directory search, files, semaphores, threads.
//
// Platform choices that differ from the 32-bit system:
// - FILEFINDBUF3, FILESTATUS3 and FSALLOCATE carry 64-bit sizes and counts, so
//   nothing wraps at 4 GiB.  Pass sizeof(FSALLOCATE) to DosQueryFSInfo.
// - Entries of a FIL_STANDARD search are aligned to 8 bytes inside the buffer;
//   the buffer itself must be 8-byte aligned (new/malloc buffers are).
// - DosSetFilePtr takes and returns 64-bit offsets.
// - PFNTHREAD takes a pointer-sized argument.
// - FILE_LINK marks a symbolic link (reported with the type of its target).
#pragma once

#include "types.h"

// ---- Dates and times -------------------------------------------------------

// Dates count years from 1980; times keep seconds divided by two.
struct FDATE {
    USHORT day : 5;
    USHORT month : 4;
    USHORT year : 7;
};
using PFDATE = FDATE*;

struct FTIME {
    USHORT twosecs : 5;
    USHORT minutes : 6;
    USHORT hours : 5;
};
using PFTIME = FTIME*;

struct DATETIME {
    UCHAR hours;
    UCHAR minutes;
    UCHAR seconds;
    UCHAR hundredths;
    UCHAR day;
    UCHAR month;
    USHORT year;
    SHORT timezone;  // minutes west of UTC
    UCHAR weekday;   // 0 = Sunday
};
using PDATETIME = DATETIME*;

// ---- File attributes and search --------------------------------------------

inline constexpr ULONG FILE_NORMAL = 0x0000;
inline constexpr ULONG FILE_READONLY = 0x0001;
inline constexpr ULONG FILE_HIDDEN = 0x0002;
inline constexpr ULONG FILE_SYSTEM = 0x0004;
inline constexpr ULONG FILE_DIRECTORY = 0x0010;
inline constexpr ULONG FILE_ARCHIVED = 0x0020;
inline constexpr ULONG FILE_LINK = 0x0040;  // ours: a symbolic link

// Must-have bits sit in the high byte of a search's attribute word.
inline constexpr ULONG MUST_HAVE_READONLY = FILE_READONLY << 8;
inline constexpr ULONG MUST_HAVE_HIDDEN = FILE_HIDDEN << 8;
inline constexpr ULONG MUST_HAVE_SYSTEM = FILE_SYSTEM << 8;
inline constexpr ULONG MUST_HAVE_DIRECTORY = FILE_DIRECTORY << 8;
inline constexpr ULONG MUST_HAVE_ARCHIVED = FILE_ARCHIVED << 8;

inline constexpr HDIR HDIR_SYSTEM = 1;  // one per thread
inline constexpr HDIR HDIR_CREATE = 0xFFFFFFFF;

inline constexpr ULONG FIL_STANDARD = 1;

// One FIL_STANDARD entry.  Entries are packed one after another, each found
// through oNextEntryOffset (0 in the last); achName holds cchName bytes and a
// terminating zero.
struct FILEFINDBUF3 {
    ULONG oNextEntryOffset;
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    ULONGLONG cbFile;
    ULONGLONG cbFileAlloc;
    ULONG attrFile;
    UCHAR cchName;
    CHAR achName[CCHMAXPATHCOMP];
};
using PFILEFINDBUF3 = FILEFINDBUF3*;

struct FILESTATUS3 {
    FDATE fdateCreation;
    FTIME ftimeCreation;
    FDATE fdateLastAccess;
    FTIME ftimeLastAccess;
    FDATE fdateLastWrite;
    FTIME ftimeLastWrite;
    ULONGLONG cbFile;
    ULONGLONG cbFileAlloc;
    ULONG attrFile;
};
using PFILESTATUS3 = FILESTATUS3*;

// Extended-attribute lists are not offered; pass nullptr wherever one is asked.
struct EAOP2;
using PEAOP2 = EAOP2*;

// ---- Drives and directories ------------------------------------------------

// Drive numbers count from 1 = A:; 0 means the current drive where allowed.
APIRET DosQueryCurrentDisk(PULONG pdisknum, PULONG plogical);
APIRET DosSetDefaultDisk(ULONG disknum);
// The directory without drive and leading backslash, empty at the root.
APIRET DosQueryCurrentDir(ULONG disknum, PBYTE pBuf, PULONG pcbBuf);
APIRET DosSetCurrentDir(PCSZ pszDir);

// ---- Directory search ------------------------------------------------------

APIRET DosFindFirst(PCSZ pszFileSpec, PHDIR phdir, ULONG flAttribute, PVOID pfindbuf, ULONG cbBuf,
                    PULONG pcFileNames, ULONG ulInfoLevel);
APIRET DosFindNext(HDIR hDir, PVOID pfindbuf, ULONG cbfindbuf, PULONG pcFilenames);
APIRET DosFindClose(HDIR hDir);

// ---- Files and directories -------------------------------------------------

inline constexpr ULONG DCPY_EXISTING = 0x0001;
inline constexpr ULONG DCPY_APPEND = 0x0002;
inline constexpr ULONG DCPY_FAILEAS = 0x0004;

// A symbolic link source is copied as a link (except when appending).
APIRET DosCopy(PCSZ pszOld, PCSZ pszNew, ULONG ulOptions);
APIRET DosMove(PCSZ pszOld, PCSZ pszNew);
APIRET DosDelete(PCSZ pszFile);
APIRET DosCreateDir(PCSZ pszDirName, PEAOP2 peaop2);
APIRET DosDeleteDir(PCSZ pszDir);
// Ours: writes everything still pending for the file system that holds the
// path (a file or a directory) to its device, so that what was copied there
// survives a crash before its source is deleted.
APIRET DosSyncFileSystem(PCSZ pszPath);

inline constexpr ULONG DSPI_WRTTHRU = 0x0010;

APIRET DosQueryPathInfo(PCSZ pszPathName, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf);
APIRET DosSetPathInfo(PCSZ pszPathName, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf,
                      ULONG flOptions);

// Wildcard name editing ("*.BAK" applied to "LETTER.TXT" gives "LETTER.BAK").
APIRET DosEditName(ULONG metalevel, PCSZ pszSource, PCSZ pszEdit, PBYTE pszTarget, ULONG cbTarget);

// ---- File handles ----------------------------------------------------------

// Action word (open flags).
inline constexpr ULONG OPEN_ACTION_FAIL_IF_EXISTS = 0x0000;
inline constexpr ULONG OPEN_ACTION_OPEN_IF_EXISTS = 0x0001;
inline constexpr ULONG OPEN_ACTION_REPLACE_IF_EXISTS = 0x0002;
inline constexpr ULONG OPEN_ACTION_FAIL_IF_NEW = 0x0000;
inline constexpr ULONG OPEN_ACTION_CREATE_IF_NEW = 0x0010;

// Mode word.
inline constexpr ULONG OPEN_ACCESS_READONLY = 0x0000;
inline constexpr ULONG OPEN_ACCESS_WRITEONLY = 0x0001;
inline constexpr ULONG OPEN_ACCESS_READWRITE = 0x0002;
inline constexpr ULONG OPEN_SHARE_DENYREADWRITE = 0x0010;
inline constexpr ULONG OPEN_SHARE_DENYWRITE = 0x0020;
inline constexpr ULONG OPEN_SHARE_DENYREAD = 0x0030;
inline constexpr ULONG OPEN_SHARE_DENYNONE = 0x0040;
inline constexpr ULONG OPEN_FLAGS_NOINHERIT = 0x0080;
inline constexpr ULONG OPEN_FLAGS_SEQUENTIAL = 0x0100;
inline constexpr ULONG OPEN_FLAGS_RANDOM = 0x0200;
inline constexpr ULONG OPEN_FLAGS_NO_CACHE = 0x1000;
inline constexpr ULONG OPEN_FLAGS_FAIL_ON_ERROR = 0x2000;
inline constexpr ULONG OPEN_FLAGS_WRITE_THROUGH = 0x4000;

// What DosOpen did.
inline constexpr ULONG FILE_EXISTED = 1;
inline constexpr ULONG FILE_CREATED = 2;
inline constexpr ULONG FILE_TRUNCATED = 3;

inline constexpr ULONG FILE_BEGIN = 0;
inline constexpr ULONG FILE_CURRENT = 1;
inline constexpr ULONG FILE_END = 2;

// Asks DosDupHandle for a new handle rather than a given one.
inline constexpr HFILE kDupNewHandle = 0xFFFFFFFF;

APIRET DosOpen(PCSZ pszFileName, PHFILE phf, PULONG pulAction, ULONG cbFile, ULONG ulAttribute,
               ULONG fsOpenFlags, ULONG fsOpenMode, PEAOP2 peaop2);
APIRET DosRead(HFILE hFile, PVOID pBuffer, ULONG cbRead, PULONG pcbActual);
APIRET DosWrite(HFILE hFile, PCVOID pBuffer, ULONG cbWrite, PULONG pcbActual);
APIRET DosSetFilePtr(HFILE hFile, LONGLONG ib, ULONG method, PULONGLONG ibActual);
APIRET DosQueryFileInfo(HFILE hf, ULONG ulInfoLevel, PVOID pInfo, ULONG cbInfoBuf);
// FIL_STANDARD: sets the dates and times that are not zero.
APIRET DosSetFileInfo(HFILE hf, ULONG ulInfoLevel, PVOID pInfoBuf, ULONG cbInfoBuf);
APIRET DosClose(HFILE hFile);
// *phfile2 == kDupNewHandle asks for a new handle; any other value (0 and 1
// included) is closed first and becomes the duplicate.
APIRET DosDupHandle(HFILE hFile, PHFILE phfile2);

// ---- File-system information -----------------------------------------------

inline constexpr ULONG FSIL_ALLOC = 1;
inline constexpr ULONG FSIL_VOLSER = 2;

struct FSALLOCATE {
    ULONG idFileSystem;
    ULONG cSectorUnit;
    ULONGLONG cUnit;
    ULONGLONG cUnitAvail;
    USHORT cbSector;
};
using PFSALLOCATE = FSALLOCATE*;

#pragma pack(push, 1)
struct VOLUMELABEL {
    BYTE cch;
    CHAR szVolLabel[12];
};

// The 17-byte FSIL_VOLSER block: the label text starts at offset 5.
struct FSINFO {
    FDATE fdateCreation;
    FTIME ftimeCreation;
    VOLUMELABEL vol;
};
#pragma pack(pop)
using PVOLUMELABEL = VOLUMELABEL*;
using PFSINFO = FSINFO*;
static_assert(sizeof(FSINFO) == 17);

APIRET DosQueryFSInfo(ULONG disknum, ULONG infolevel, PVOID pBuf, ULONG cbBuf);
// FSIL_VOLSER takes a VOLUMELABEL (length byte, then the text).
APIRET DosSetFSInfo(ULONG disknum, ULONG infolevel, PVOID pBuf, ULONG cbBuf);

inline constexpr ULONG IOCTL_DISK = 8;
inline constexpr ULONG DSK_GETDEVICEPARAMS = 0x63;
inline constexpr USHORT DEVATTR_NONREMOVABLE = 0x0001;

// Device parameters (category 8, function 0x63).  The parameter block is two
// bytes: command (0) and unit (0 = A:); the handle may be (HFILE)-1.
#pragma pack(push, 1)
struct BIOSPARAMETERBLOCK {
    USHORT usBytesPerSector;
    BYTE bSectorsPerCluster;
    USHORT usReservedSectors;
    BYTE cFATs;
    USHORT cRootEntries;
    USHORT cSectors;
    BYTE bMedia;
    USHORT usSectorsPerFAT;
    USHORT usSectorsPerTrack;
    USHORT cHeads;
    ULONG cHiddenSectors;
    ULONG cLargeSectors;
    BYTE abReserved[6];
    USHORT cCylinders;
    BYTE bDeviceType;
    USHORT fsDeviceAttr;  // offset 34: DEVATTR_NONREMOVABLE
};
#pragma pack(pop)
static_assert(sizeof(BIOSPARAMETERBLOCK) == 36);

APIRET DosDevIOCtl(HFILE hDevice, ULONG category, ULONG function, PVOID pParams, ULONG cbParmLenMax,
                   PULONG pcbParmLen, PVOID pData, ULONG cbDataLenMax, PULONG pcbDataLen);

inline constexpr ULONG FERR_DISABLEHARDERR = 0x0000;
inline constexpr ULONG FERR_ENABLEHARDERR = 0x0001;
inline constexpr ULONG FERR_ENABLEEXCEPTION = 0x0000;
inline constexpr ULONG FERR_DISABLEEXCEPTION = 0x0002;

// Hard-error popups do not exist here; accepted and ignored.
APIRET DosError(ULONG error);

// ---- Semaphores ------------------------------------------------------------

inline constexpr ULONG SEM_INDEFINITE_WAIT = 0xFFFFFFFF;
inline constexpr ULONG SEM_IMMEDIATE_RETURN = 0;
inline constexpr ULONG DC_SEM_SHARED = 0x0001;

// A name ("\SEM32\...") is held across processes for the life of this one.
APIRET DosCreateMutexSem(PCSZ pszName, PHMTX phmtx, ULONG flAttr, BOOL fState);
APIRET DosRequestMutexSem(HMTX hmtx, ULONG ulTimeout);
APIRET DosReleaseMutexSem(HMTX hmtx);
APIRET DosQueryMutexSem(HMTX hmtx, PID* ppid, PTID ptid, PULONG pulCount);
APIRET DosCloseMutexSem(HMTX hmtx);

// Event semaphores belong to this process: a name is refused with
// ERROR_INVALID_PARAMETER, and DosOpenEventSem opens by handle only (a second
// user of the handle, closed with its own DosCloseEventSem). fState TRUE
// creates the semaphore posted once.
APIRET DosCreateEventSem(PCSZ pszName, PHEV phev, ULONG flAttr, BOOL fState);
APIRET DosOpenEventSem(PCSZ pszName, PHEV phev);
// ERROR_ALREADY_POSTED when it was posted already; the post still counts.
APIRET DosPostEventSem(HEV hev);
// Gives the post count and resets it; ERROR_ALREADY_RESET with a count of 0.
APIRET DosResetEventSem(HEV hev, PULONG pulPostCt);
// Returns once the semaphore is posted, or ERROR_TIMEOUT.
APIRET DosWaitEventSem(HEV hev, ULONG ulTimeout);
APIRET DosQueryEventSem(HEV hev, PULONG pulPostCt);
// ERROR_SEM_BUSY when it is the last close and a thread still waits.
APIRET DosCloseEventSem(HEV hev);

// ---- Threads, environment, time, country, sound ------------------------------

using PFNTHREAD = void (*)(PVOID);

inline constexpr ULONG CREATE_READY = 0;
inline constexpr ULONG STACK_SPARSE = 0;
inline constexpr ULONG STACK_COMMITTED = 2;

// The thread runs detached; small stack sizes are raised to a safe minimum.
APIRET DosCreateThread(PTID ptid, PFNTHREAD pfn, PVOID param, ULONG flag, ULONG cbStack);
APIRET DosSleep(ULONG msec);
APIRET DosScanEnv(PCSZ pszName, PCSZ* ppszValue);
APIRET DosGetDateTime(PDATETIME pdt);
APIRET DosBeep(ULONG frequency, ULONG duration);

struct COUNTRYCODE {
    ULONG country;
    ULONG codepage;
};
using PCOUNTRYCODE = COUNTRYCODE*;

#pragma pack(push, 1)
struct COUNTRYINFO {
    ULONG country;
    ULONG codepage;
    ULONG fsDateFmt;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
    CHAR szCurrency[5];
    CHAR szThousandsSeparator[2];
    CHAR szDecimal[2];
    CHAR szDateSeparator[2];
    CHAR szTimeSeparator[2];
    UCHAR fsCurrencyFmt;
    UCHAR cDecimalPlace;
    UCHAR fsTimeFmt;  // 0 = 12-hour clock, 1 = 24-hour clock
    USHORT abReserved1[2];
    CHAR szDataSeparator[2];
    USHORT abReserved2[5];
};
#pragma pack(pop)
using PCOUNTRYINFO = COUNTRYINFO*;
static_assert(sizeof(COUNTRYINFO) == 44);

APIRET DosQueryCtryInfo(ULONG cb, PCOUNTRYCODE pcc, PCOUNTRYINFO pci, PULONG pcbActual);
