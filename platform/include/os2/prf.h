// Profiles and the user profile behind saved window states.
#pragma once

#include "types.h"

// The user profile, also what HINI_PROFILE reaches: $USER_INI, else
// $XDG_CONFIG_HOME/brevanto/os2.ini.
inline constexpr HINI HINI_PROFILE = NULLHANDLE;
inline constexpr HINI HINI_USERPROFILE = static_cast<HINI>(-1);

// Opens a profile file; a name without a drive or directory lies in the current
// directory of the current drive. The file is created by the first write.
// Returns NULLHANDLE when the name cannot be a profile (no such directory, a
// directory of that name, a drive that is not mapped).
HINI PrfOpenProfile(HAB hab, PCSZ pszFileName);
// Writes reach the file, replaced atomically, when a handle to it is closed
// (every handle of this process sees them at once); FALSE when they could not
// be written. Writes to the user profile reach its file at once.
BOOL PrfCloseProfile(HINI hini);

// Copies the string at most cchBufferMax - 1 bytes long plus a zero and
// returns the count copied with the zero; pszDefault (if any) stands in for a
// missing key, otherwise a missing key returns 0. The buffer's first byte is
// cleared in every case.
ULONG PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, PVOID pBuffer,
                            ULONG cchBufferMax);
// A null pszData removes the key; a null pszKey removes the application.
BOOL PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData);

// Size in bytes of a value; a string counts its terminating zero.
BOOL PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, PULONG pulReqLen);
// Copies at most *pulBufferLength bytes and sets *pulBufferLength to the count
// copied; FALSE when the key is missing or the value did not fit whole.
BOOL PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pBuffer,
                         PULONG pulBufferLength);
// A null pData removes the key; a null pszKey removes the application.
BOOL PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PCVOID pData, ULONG cchDataLen);
