// Running the unarchiver for the zip viewer with its standard output in a
// file of the start-up directory: the two listing passes and the extraction
// of a member to view.
#pragma once

#include <os2.h>

#include <string>

struct ZipListing;

// The files of one running copy of the program, in the start-up directory,
// named after its process so that two copies never share one.
std::string ListingFileName(const std::string& startDirectory);  // "ziptemp.<pid>"
// "bvtemp.<pid>" and the member's extension (".TXT", or "" for none).
std::string MemberFileName(const std::string& startDirectory, const std::string& extension);

// Standard output (handle 1) goes to a new or emptied file for the life of
// the object, so that a program started meanwhile writes there.
class StandardOutputToFile {
  public:
    explicit StandardOutputToFile(const std::string& path);
    ~StandardOutputToFile();
    StandardOutputToFile(const StandardOutputToFile&) = delete;
    StandardOutputToFile& operator=(const StandardOutputToFile&) = delete;

    bool redirected() const { return saved_ != kDupNewHandle; }

  private:
    HFILE saved_ = kDupNewHandle;
};

enum class ListingPass { kEntries = 1, kComments = 2 };

// Starts the unarchiver's listing of the archive into the listing file; the
// frame hears of its end. False after "Can't open temporary file\n" when the
// file cannot be made, and without a message when the program did not start.
bool StartListing(ZipListing& listing, ListingPass pass);

// "Can't open temporary file\n" under "ERROR!", owned by `owner`.
void ShowTemporaryFileError(HWND owner);
