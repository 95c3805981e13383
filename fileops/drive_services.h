// Whether a drive can be read at the moment.
#pragma once

#include <os2.h>

// Drive numbers count from 1 = A:.  A removable drive without medium or an
// unreachable network drive is not ready.  Shows the wait pointer meanwhile.
bool DriveReady(ULONG drive);

// The drive number of a drive letter: a character above 0x60 counts from
// lower-case a, any other from upper-case A, so d and D are both drive 4.
inline ULONG DriveOfLetter(char letter) {
    const auto code = static_cast<unsigned char>(letter);
    return code > 0x60 ? code - 'a' + 1 : code - 'A' + 1;
}

// The system's wait or arrow pointer (SPTR_WAIT, SPTR_ARROW).
void ShowSystemPointer(LONG pointer);
