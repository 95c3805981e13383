// CopyTree and CopyFilesOfDirectory: a directory recreated with everything
// below it, hidden and system subdirectories included, links copied as links.
#pragma once

#include <os2.h>

#include <string>
#include <vector>

#include "fileops/tree_walk.h"

class CopyProgress;

// What a tree copy has met so far.
struct TreeCopyFailures {
    APIRET first = NO_ERROR;  // the code of the first entry that could not be copied
    ULONG count = 0;

    void Note(APIRET rc);
};

// Copies the files and links among `entries` (read from `directory`) into
// `targetDirectory`, never replacing an existing target.  Pipes, sockets and
// devices have nothing to copy and count as failures.
void CopyFilesOfDirectory(const std::string& directory, const std::string& targetDirectory,
                          const std::vector<TreeEntry>& entries, TreeCopyFailures& failures,
                          CopyProgress* progress);

enum class TreeCopyResult : ULONG { kCopied = 0, kFailed = 1 };

// Recreates the tree of `sourceDirectory` (drive-relative, on `sourceDrive`)
// as `targetPath` ("D:\X\NAME").  When the target lies inside the source,
// the copy being made is left out of the walk.  Shows one error box for a
// failure: the top directory that cannot be created, else the first entry
// that could not be copied (the walk goes on past it).
TreeCopyResult CopyTree(ULONG sourceDrive, const std::string& sourceDirectory,
                        const std::string& targetPath, HWND errorOwner, CopyProgress* progress);
