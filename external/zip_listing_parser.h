// The two listings of the unarchiver read as text: the quiet verbose listing
// gives the members and the totals, the verbose listing the archive comment
// and the member comments. Pure functions over the bytes of a listing, so
// every rule is testable (and fuzzable) without a window or a program.
//
// Lines end at LF; a CR before it belongs to the line end. Texts of any
// length are kept whole: nothing is cut at a fixed buffer size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The fixed part of a member's line and the member's stored name.
struct ListedMember {
    std::string columnText;  // the first K characters: sizes, method, date, ...
    std::string memberName;  // from position K to the line end, paths included
};

struct EntryListing {
    // False when the header line or its underline is missing or wrong, or
    // the members' footer never comes; the rest is then empty.
    bool proper = false;
    std::string header;  // H: the header line without its last 4 characters
    std::vector<ListedMember> members;
    // " N Files with T1 Bytes Compressed to T2 Bytes (T3%)".
    std::string totals;

    size_t nameColumn() const { return header.size(); }  // K
};

EntryListing ParseEntryText(std::string_view text);

struct CommentListing {
    // Every line between the listing's first line and the header, line ends
    // included; empty when there is none.
    std::string archiveComment;
    // One per member of the entry listing, in member order; empty for none.
    std::vector<std::string> memberComments;
};

// `entries` is the quiet listing's result for the same archive; a listing
// whose header cannot be found gives no comments at all.
CommentListing ParseCommentText(std::string_view text, const EntryListing& entries);

// Names compared byte by byte with A to Z folded to a to z: <0, 0 or >0.
int CompareFoldingCase(std::string_view a, std::string_view b);
bool EqualFoldingCase(std::string_view a, std::string_view b);
