// TreeSize and SumFileSizes: the bytes held by a directory tree.
#pragma once

#include <os2.h>

#include <string>

struct AppState;
class DirectorySearch;

// The sum of the sizes of the plain files directly in `directoryPath` (with
// drive, "D:\A"); 0 when the search finds nothing.  `search` is the search
// buffer to use.
ULONGLONG SumFileSizes(PCSZ directoryPath, DirectorySearch& search);

// The bytes of every file in the tree below `directoryPath` (with drive),
// hidden and system directories included, links not followed (a link counts
// nothing).  `firstError` is the code of the first directory that could not
// be read (a tree too deep for the longest path, for one); the bytes then
// miss that part.
struct TreeTotal {
    ULONGLONG bytes = 0;
    APIRET firstError = NO_ERROR;
};
TreeTotal MeasureTree(PCSZ directoryPath);

// The text of the "Tree Size" box for a directory shown as "C:\A".
std::string TreeSizeText(const std::string& shownDirectory, ULONGLONG bytes);

// Measures the tree below `directory` (drive-relative, on the source drive)
// and shows the "Tree Size" box owned by the main frame, with the wait
// pointer meanwhile.  Runs on the main thread.
void TreeSize(const AppState& state, PCSZ directory);
