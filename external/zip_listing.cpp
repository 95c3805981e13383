/*
 * Turns the unarchiver's two listing files into the viewer's container rows. ParseEntryListing
 * reads and deletes the quiet listing, builds the three detail columns once, allocates one record
 * per member and starts the verbose run. ParseCommentListing, run after that second pass, puts
 * each record's comment in place, inserts and sorts the rows, fills the status line and shows any
 * archive comment. Every record text is a pointer into strings held by ZipListing, so those
 * strings must stay put while the records live. ReleaseListing frees records never inserted and
 * removes the listing file.
 */
#include "external/zip_listing.h"

#include "external/message_window.h"
#include "panels/container_calls.h"

#include <cstddef>
#include <optional>

namespace {

// Must match the number of entries in BuildColumns' table: the field-info chain is allocated with
// this count and then walked once per entry.
constexpr ULONG kColumnCount = 3;
constexpr ULONG kMessageBoxId = 508;
// Lines of the unarchiver's own message shown under a bad listing's text.
constexpr size_t kShownMessageLines = 12;

// The listing file read whole, then deleted; nothing when it cannot be
// opened or is no regular file.
std::optional<std::string> TakeListingFile(const std::string& path) {
    HFILE file = NULLHANDLE;
    ULONG action = 0;
    // Opens only an existing file, read-only, and lets others share it.
    if (DosOpen(path.c_str(), &file, &action, 0, FILE_NORMAL,
                OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR)
        return std::nullopt;
    std::optional<std::string> text;
    ULONGLONG size = 0;
    // Seeking to the end gives the size, and the second seek rewinds before the read. A size that
    // does not fit DosRead's ULONG count gives nothing.
    if (DosSetFilePtr(file, 0, FILE_END, &size) == NO_ERROR &&
        DosSetFilePtr(file, 0, FILE_BEGIN, nullptr) == NO_ERROR && size < 0xFFFFFFFFu) {
        std::string buffer(size, '\0');
        ULONG read = 0;
        if (DosRead(file, buffer.data(), static_cast<ULONG>(size), &read) == NO_ERROR) {
            // A short read keeps only the bytes actually read.
            buffer.resize(read);
            text = std::move(buffer);
        }
    }
    DosClose(file);
    // The file is deleted whether or not the read succeeded.
    DosDelete(path.c_str());
    return text;
}

// The unarchiver's own words, when it wrote any in place of a listing.
std::string BadListingText(const std::string& listing) {
    std::string text = "Not a proper zip file or error\nin zip file.  Advise testing zip file.";
    std::string shown;
    // Drops every CR and stops at the twelfth LF, which is not kept. For example, "error\r\nline
    // two\n" becomes "error\nline two\n".
    size_t lines = 0;
    for (char c : listing) {
        if (c == '\r')
            continue;
        if (c == '\n' && ++lines == kShownMessageLines)
            break;
        shown.push_back(c);
    }
    // The unarchiver's text is added only if it holds something besides spaces and line feeds.
    if (shown.find_first_not_of(" \n") != std::string::npos)
        text += "\n\n" + shown;
    return text;
}

void ShowBadListing(const ZipListing& listing, const std::string& text) {
    WinMessageBox(HWND_DESKTOP, listing.container, BadListingText(text).c_str(), "Zip File Error!",
                  kMessageBoxId, MB_OK | MB_MOVEABLE);
}

void BuildColumns(ZipListing& listing) {
    // Once built, the columns stay. A second archive listing in the same container reuses them
    // instead of adding three more.
    if (listing.columnsBuilt)
        return;
    auto* first = static_cast<PFIELDINFO>(PVOIDFROMMR(
        WinSendMsg(listing.container, CM_ALLOCDETAILFIELDINFO, MPFROMLONG(kColumnCount), MPVOID)));
    if (first == nullptr)
        return;
    // The middle column's title points into listing.entries.header, so that string must outlive
    // the columns.
    const struct {
        PCSZ title;
        ULONG offset;
    } columns[kColumnCount] = {
        {"Name", offsetof(ZipRecord, nameRef)},
        {listing.entries.header.c_str(), offsetof(ZipRecord, columnsRef)},
        {"Comments", offsetof(ZipRecord, commentRef)},
    };
    PFIELDINFO column = first;
    for (const auto& spec : columns) {
        column->flData = CFA_STRING | CFA_LEFT | CFA_HORZSEPARATOR;
        column->flTitle = CFA_LEFT | CFA_FITITLEREADONLY;
        column->pTitleData = const_cast<char*>(spec.title);
        // Offsets are within ZipRecord, past its RECORDCORE. For each row, the container reads the
        // PSZ stored at that offset.
        column->offStruct = spec.offset;
        column = column->pNextFieldInfo;
    }
    InsertColumnsFirst(listing.container, first, kColumnCount);
    listing.columnsBuilt = true;
}

void AllocateMemberRecords(ZipListing& listing) {
    std::vector<ListedMember>& members = listing.entries.members;
    // Each member gets an empty comment before any comments are known, so every commentRef points
    // at a valid "" until the verbose pass replaces it.
    listing.memberComments.assign(members.size(), std::string());
    if (members.empty())
        return;
    // A single allocation returns a linked chain of members.size() records, each with room for the
    // three text pointers after the core.
    PRECORDCORE record = AllocateRecords(listing.container, kZipRecordExtraBytes,
                                         static_cast<ULONG>(members.size()));
    // If the chain ends early, `records` holds fewer entries than `members`. Later loops go by
    // `records`.
    for (size_t i = 0; i < members.size() && record != nullptr; ++i) {
        ZipRecord* zip = AsZipRecord(record);
        zip->columnsRef = members[i].columnText.data();
        zip->nameRef = members[i].memberName.data();
        zip->commentRef = listing.memberComments[i].data();
        zip->core.flRecordAttr = CRA_RECORDREADONLY | CRA_COLLAPSED;
        zip->core.pszName = zip->nameRef;
        // Kept in member order, so records[i], members[i] and memberComments[i] always describe
        // the same member.
        listing.records.push_back(zip);
        record = record->preccNextRecord;
    }
}

// Returns -1, 0 or 1 from the case-folded byte comparison. "Readme" and "README" compare equal.
SHORT CompareMemberNames(PRECORDCORE first, PRECORDCORE second, PVOID) {
    return static_cast<SHORT>(
        CompareFoldingCase(AsZipRecord(first)->nameRef, AsZipRecord(second)->nameRef));
}

void InsertSortedRecords(ZipListing& listing) {
    if (!listing.records.empty()) {
        // The whole chain is inserted through its first record and the count.
        InsertRecords(listing.container, &listing.records.front()->core,
                      static_cast<ULONG>(listing.records.size()), nullptr, Repaint::kNo);
        // Inserted records belong to the container now. Clearing the list keeps ReleaseListing
        // from freeing them.
        listing.records.clear();
    }
    WinSendMsg(listing.container, CM_SORTRECORD, reinterpret_cast<MPARAM>(&CompareMemberNames),
               MPVOID);
    // Redraws every record without moving them, after the sort has ordered them by name.
    WinSendMsg(listing.container, CM_INVALIDATERECORD, MPVOID, MPFROM2SHORT(0, CMA_NOREPOSITION));
    SendVirtualKey(listing.container, VK_HOME);
}

}  // namespace

bool ParseEntryListing(ZipListing& listing) {
    std::string path = ListingFileName(listing.startDirectory);
    std::optional<std::string> text = TakeListingFile(path);
    // A missing or unreadable listing file shows the temporary-file error, and no records are
    // made.
    if (!text) {
        ShowTemporaryFileError(listing.container);
        return false;
    }
    listing.entries = ParseEntryText(*text);
    if (!listing.entries.proper) {
        // A bad listing shows the unarchiver's own words, and no columns or records are made.
        ShowBadListing(listing, *text);
        return false;
    }
    BuildColumns(listing);
    AllocateMemberRecords(listing);
    // The result is whether the verbose run could be started, after columns and records are ready
    // for its comments.
    return StartListing(listing, ListingPass::kComments);
}

void ParseCommentListing(ZipListing& listing) {
    // A missing file is parsed as empty text. That gives empty comments and no archive comment,
    // and the rows are still inserted.
    std::optional<std::string> text = TakeListingFile(ListingFileName(listing.startDirectory));
    CommentListing comments = ParseCommentText(text.value_or(""), listing.entries);
    for (size_t i = 0; i < listing.records.size(); ++i) {
        listing.memberComments[i] = std::move(comments.memberComments[i]);
        // The move gave the string a new buffer, so the record's pointer is taken again.
        listing.records[i]->commentRef = listing.memberComments[i].data();
    }
    listing.archiveComment = std::move(comments.archiveComment);
    InsertSortedRecords(listing);
    WinSetWindowText(listing.statusLine, listing.entries.totals.c_str());
    if (!listing.archiveComment.empty())
        ShowMessageWindow(listing.archiveComment, "Zip File Comment", listing.frame);
}

void ReleaseListing(ZipListing& listing) {
    if (!listing.records.empty()) {
        // The records that were never inserted are freed in one call from the array of their
        // pointers. Each ZipRecord begins with its RECORDCORE.
        WinSendMsg(listing.container, CM_FREERECORD, MPFROMP(listing.records.data()),
                   MPFROMLONG(listing.records.size()));
        listing.records.clear();
    }
    // Deleted again in case a pass was still writing it when the viewer closed.
    DosDelete(ListingFileName(listing.startDirectory).c_str());
}
