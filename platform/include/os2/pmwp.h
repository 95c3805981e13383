// Workplace Shell calls: the desktop's icon for a file.
#pragma once

#include "pmwin.h"

// The icon the host desktop shows for the file's type (its MIME type in the
// icon theme), or a built-in file or folder icon when the theme has none.
// fPrivate FALSE returns an icon shared by every file of the type, which lives
// as long as the process; TRUE returns a copy for the caller to free.
// NULLHANDLE when the file does not exist.
HPOINTER WinLoadFileIcon(PCSZ pszFileName, BOOL fPrivate);
// Frees a private icon; shared icons are left alone.
BOOL WinFreeFileIcon(HPOINTER hptr);
