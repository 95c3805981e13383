/*
 * Runs the unarchiver hidden, with its standard output sent to a per-process file in the start
 * directory. StartListing redirects handle 1 only while WinStartApp runs, so the started program
 * writes into the file. This process gets its own output back when the StandardOutputToFile object
 * goes out of scope. The frame is told when the program ends.
 */
#include "external/zip_listing_run.h"

#include <unistd.h>

#include "external/command_texts.h"
#include "external/zip_listing.h"

namespace {

constexpr ULONG kMessageBoxId = 508;

// For example, ".1234" for process 1234.
std::string ProcessSuffix() {
    return "." + std::to_string(getpid());
}

}  // namespace

std::string ListingFileName(const std::string& startDirectory) {
    return JoinDirectory(startDirectory, "ziptemp" + ProcessSuffix());
}

std::string MemberFileName(const std::string& startDirectory, const std::string& extension) {
    return JoinDirectory(startDirectory, "bvtemp" + ProcessSuffix() + extension);
}

StandardOutputToFile::StandardOutputToFile(const std::string& path) {
    HFILE file = NULLHANDLE;
    ULONG action = 0;
    // An existing file is emptied. On failure saved_ keeps kDupNewHandle, so redirected() is
    // false.
    if (DosOpen(path.c_str(), &file, &action, 0, FILE_NORMAL,
                OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_REPLACE_IF_EXISTS,
                OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR)
        return;
    // The current standard output is kept in saved_ before the file is duplicated onto handle 1.
    if (DosDupHandle(1, &saved_) == NO_ERROR) {
        HFILE standardOutput = 1;
        DosDupHandle(file, &standardOutput);
    }
    // After duplication, handle 1 alone keeps the file open.
    DosClose(file);
}

StandardOutputToFile::~StandardOutputToFile() {
    if (!redirected())
        return;
    HFILE standardOutput = 1;
    // The saved handle is put back onto 1, then closed.
    DosDupHandle(saved_, &standardOutput);
    DosClose(saved_);
}

bool StartListing(ZipListing& listing, ListingPass pass) {
    StandardOutputToFile output(ListingFileName(listing.startDirectory));
    if (!output.redirected()) {
        ShowTemporaryFileError(listing.container);
        return false;
    }
    PROGDETAILS details{};
    details.Length = sizeof(details);
    details.progt.progc = PROG_DEFAULT;
    details.progt.fbVisible = SHE_INVISIBLE;
    details.pszExecutable = const_cast<PSZ>(listing.unarchiver.c_str());
    details.swpInitial.fl = SWP_HIDE;
    details.swpInitial.hwndInsertBehind = HWND_TOP;
    // " -vq " for the entries pass and " -v " for the comments pass. The archive name follows,
    // quoted.
    std::string parameters = pass == ListingPass::kEntries ? " -vq " : " -v ";
    parameters += Quoted(listing.archiveName);
    // The pass is recorded before the start, so the end notice can tell which listing has
    // finished.
    listing.phase = pass;
    HAPP happ =
        WinStartApp(listing.frame, &details, parameters.c_str(), nullptr, SAF_STARTCHILDAPP);
    return happ != NULLHANDLE;
}

void ShowTemporaryFileError(HWND owner) {
    WinMessageBox(HWND_DESKTOP, owner, "Can't open temporary file\n", "ERROR!", kMessageBoxId,
                  MB_OK | MB_ERROR | MB_MOVEABLE);
}
