// EmptyTree: deletes everything below a directory so that the directory
// itself can be removed afterwards.
#pragma once

#include <os2.h>

// Deletes every file, link and subdirectory below `directory` (drive-relative,
// "\A\B", on the current drive; a full "D:\A\B" also works).  Hidden and
// system entries go too; a link is removed as a link, its target untouched;
// the directory itself stays, and one named through a link is not emptied.  Returns NO_ERROR when
// the directory is empty afterwards, otherwise the code of the first failure (a read-only file, a
// directory that cannot be read); the walk stops at the first failure, and
// what was deleted before it stays deleted.
APIRET EmptyTree(PCSZ directory);
