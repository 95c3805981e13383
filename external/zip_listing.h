// The zip viewer's listing state and the two parses that fill its container:
// after the quiet listing the members, their columns and the totals; after
// the verbose listing the comments, the sorted rows and the archive comment.
#pragma once

#include <os2.h>

#include <string>
#include <vector>

#include "external/zip_listing_parser.h"
#include "external/zip_listing_run.h"
#include "external/zip_record.h"

struct ZipListing {
    HWND frame = NULLHANDLE;
    HWND container = NULLHANDLE;
    HWND statusLine = NULLHANDLE;
    std::string startDirectory;  // full text, "C:\START"
    std::string unarchiver;
    std::string archiveName;  // full name, "C:\DATA\A.ZIP"
    ListingPass phase = ListingPass::kEntries;
    // The record texts point into these until the viewer closes.
    EntryListing entries;
    std::vector<std::string> memberComments;
    std::string archiveComment;
    std::vector<ZipRecord*> records;  // member order, not yet inserted
    bool columnsBuilt = false;
};

// After the quiet listing run. False after a message when the listing is
// bad or the verbose run cannot be started; on success that run has started.
bool ParseEntryListing(ZipListing& listing);
// After the verbose listing run: comments, rows, totals, and the archive
// comment in the message window.
void ParseCommentListing(ZipListing& listing);

// Frees the records that were never inserted and deletes the listing file.
void ReleaseListing(ZipListing& listing);
