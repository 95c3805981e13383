// Base types, handles and message-parameter packing shared by every service.
#pragma once

#include <cstdint>

using ULONG = std::uint32_t;
using LONG = std::int32_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using UCHAR = std::uint8_t;
using BYTE = std::uint8_t;
using CHAR = char;
using BOOL = std::uint32_t;
using APIRET = ULONG;

// Sizes, byte totals and free space are 64-bit throughout.
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;

using PVOID = void*;
using PCVOID = const void*;
using PSZ = char*;
using PCSZ = const char*;
using PCH = char*;
using PBYTE = BYTE*;
using PULONG = ULONG*;
using PLONG = LONG*;
using PUSHORT = USHORT*;
using PSHORT = SHORT*;
using PBOOL = BOOL*;
using PLONGLONG = LONGLONG*;
using PULONGLONG = ULONGLONG*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
inline constexpr APIRET NO_ERROR = 0;

// Handles are 64-bit: a window handle carries the id of its process so that
// two running copies can address each other's windows.
using LHANDLE = std::uint64_t;
using HAB = LHANDLE;
using HMQ = LHANDLE;
using HWND = LHANDLE;
using HPS = LHANDLE;
using HPOINTER = LHANDLE;
using HBITMAP = LHANDLE;
using HMODULE = LHANDLE;
using HINI = LHANDLE;
using HAPP = LHANDLE;
using HMTX = LHANDLE;
using HEV = LHANDLE;
using PHWND = HWND*;
using PHMTX = HMTX*;
using PHEV = HEV*;
using PHMODULE = HMODULE*;

using HFILE = ULONG;
using HDIR = ULONG;
using PHFILE = HFILE*;
using PHDIR = HDIR*;
using PID = ULONG;
using TID = ULONG;
using PTID = TID*;

inline constexpr LHANDLE NULLHANDLE = 0;

// Message parameters and results are pointer-sized.
using MPARAM = void*;
using MRESULT = void*;

inline constexpr MPARAM MPVOID = nullptr;

inline MPARAM MPFROMP(const void* p) { return const_cast<void*>(p); }
inline MPARAM MPFROMHWND(HWND h) { return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(h)); }
inline MPARAM MPFROMLONG(ULONG l) { return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(l)); }
inline MPARAM MPFROMSHORT(USHORT s) { return MPFROMLONG(s); }
inline MPARAM MPFROM2SHORT(USHORT lo, USHORT hi) {
    return MPFROMLONG(static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16));
}
inline MPARAM MPFROMSH2CH(USHORT s, UCHAR c1, UCHAR c2) {
    return MPFROMLONG(static_cast<ULONG>(s) | (static_cast<ULONG>(c1) << 16) | (static_cast<ULONG>(c2) << 24));
}

inline void* PVOIDFROMMP(MPARAM mp) { return mp; }
inline HWND HWNDFROMMP(MPARAM mp) { return static_cast<HWND>(reinterpret_cast<std::uintptr_t>(mp)); }
inline ULONG LONGFROMMP(MPARAM mp) { return static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mp)); }
inline USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp) & 0xFFFF); }
inline USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>(LONGFROMMP(mp) >> 16); }
inline UCHAR CHAR1FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp)); }
inline UCHAR CHAR2FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 8); }
inline UCHAR CHAR3FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 16); }
inline UCHAR CHAR4FROMMP(MPARAM mp) { return static_cast<UCHAR>(LONGFROMMP(mp) >> 24); }

inline MRESULT MRFROMP(const void* p) { return const_cast<void*>(p); }
inline MRESULT MRFROMLONG(ULONG l) { return MPFROMLONG(l); }
inline MRESULT MRFROMSHORT(USHORT s) { return MPFROMLONG(s); }
inline MRESULT MRFROM2SHORT(USHORT lo, USHORT hi) { return MPFROM2SHORT(lo, hi); }
inline void* PVOIDFROMMR(MRESULT mr) { return mr; }
inline ULONG LONGFROMMR(MRESULT mr) { return LONGFROMMP(mr); }
inline USHORT SHORT1FROMMR(MRESULT mr) { return SHORT1FROMMP(mr); }
inline USHORT SHORT2FROMMR(MRESULT mr) { return SHORT2FROMMP(mr); }

inline constexpr USHORT LOUCHAR(USHORT w) { return w & 0xFF; }
inline constexpr USHORT HIUCHAR(USHORT w) { return (w >> 8) & 0xFF; }
inline constexpr USHORT LOUSHORT(ULONG l) { return static_cast<USHORT>(l & 0xFFFF); }
inline constexpr USHORT HIUSHORT(ULONG l) { return static_cast<USHORT>(l >> 16); }
inline constexpr ULONG MAKEULONG(USHORT lo, USHORT hi) { return static_cast<ULONG>(lo) | (static_cast<ULONG>(hi) << 16); }
inline constexpr USHORT MAKEUSHORT(UCHAR lo, UCHAR hi) { return static_cast<USHORT>(lo | (hi << 8)); }

struct POINTL {
    LONG x;
    LONG y;
};
using PPOINTL = POINTL*;

struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};
using PRECTL = RECTL*;

struct SIZEL {
    LONG cx;
    LONG cy;
};
using PSIZEL = SIZEL*;

inline constexpr ULONG CCHMAXPATH = 260;
inline constexpr ULONG CCHMAXPATHCOMP = 256;
