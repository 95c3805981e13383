#include "external/zip_listing_parser.h"

#include <algorithm>

namespace {

// The listing's column header ends in the title of the name column.
constexpr size_t kNameTitleLength = 4;

struct Line {
    std::string_view text;  // without its line end
    size_t start = 0;       // offset of the line in the listing
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        size_t next = end == std::string_view::npos ? text.size() : end + 1;
        size_t length = (end == std::string_view::npos ? text.size() : end) - start;
        if (length > 0 && text[start + length - 1] == '\r')
            --length;
        lines.push_back({text.substr(start, length), start});
        start = next;
    }
    return lines;
}

bool IsUnderline(std::string_view text) {
    return !text.empty() && text.find_first_not_of(" -") == std::string_view::npos;
}

// The members end at the first line whose second character is a dash.
bool IsFooter(std::string_view text) {
    return text.size() > 1 && text[1] == '-';
}

// Skips blanks, then takes characters up to `stop` or the end of the line.
std::string_view TakeValue(std::string_view& rest, char stop) {
    size_t begin = rest.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(begin);
    size_t end = std::min(rest.find(stop), rest.size());
    std::string_view value = rest.substr(0, end);
    rest.remove_prefix(end);
    return value;
}

std::string TotalsText(size_t count, std::string_view totalsLine) {
    std::string_view rest = totalsLine;
    std::string_view original = TakeValue(rest, ' ');
    std::string_view compressed = TakeValue(rest, ' ');
    std::string_view ratio = TakeValue(rest, '%');
    std::string text = " " + std::to_string(count) + " Files with ";
    text += original;
    text += " Bytes Compressed to ";
    text += compressed;
    text += " Bytes (";
    text += ratio;
    text += "%)";
    return text;
}

ListedMember MemberOf(std::string_view line, size_t nameColumn) {
    if (line.size() <= nameColumn)
        return {std::string(line), std::string()};
    return {std::string(line.substr(0, nameColumn)), std::string(line.substr(nameColumn))};
}

// The header line of the verbose listing: the first from line 2 on whose
// text without its last 4 characters equals H apart from case.
size_t FindHeader(const std::vector<Line>& lines, std::string_view header) {
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string_view text = lines[i].text;
        if (text.size() >= kNameTitleLength &&
            EqualFoldingCase(text.substr(0, text.size() - kNameTitleLength), header))
            return i;
    }
    return lines.size();
}

bool IsLineOf(std::string_view text, const ListedMember& member, size_t nameColumn) {
    return text.size() >= nameColumn &&
           EqualFoldingCase(text.substr(nameColumn), member.memberName);
}

char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

int CompareFoldingCase(std::string_view a, std::string_view b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        auto left = static_cast<unsigned char>(FoldCase(a[i]));
        auto right = static_cast<unsigned char>(FoldCase(b[i]));
        if (left != right)
            return left < right ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualFoldingCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareFoldingCase(a, b) == 0;
}

EntryListing ParseEntryText(std::string_view text) {
    EntryListing listing;
    std::vector<Line> lines = SplitLines(text);
    // A header that is no more than its name title names no columns.
    if (lines.size() < 2 || lines[0].text.size() <= kNameTitleLength || !IsUnderline(lines[1].text))
        return listing;
    std::string_view header = lines[0].text.substr(0, lines[0].text.size() - kNameTitleLength);
    size_t footer = 2;
    while (footer < lines.size() && !IsFooter(lines[footer].text))
        ++footer;
    // Without its footer the listing was cut short.
    if (footer == lines.size())
        return listing;
    listing.proper = true;
    listing.header = header;
    for (size_t i = 2; i < footer; ++i)
        listing.members.push_back(MemberOf(lines[i].text, header.size()));
    std::string_view totalsLine = footer + 1 < lines.size() ? lines[footer + 1].text : "";
    listing.totals = TotalsText(listing.members.size(), totalsLine);
    return listing;
}

CommentListing ParseCommentText(std::string_view text, const EntryListing& entries) {
    CommentListing comments;
    comments.memberComments.resize(entries.members.size());
    std::vector<Line> lines = SplitLines(text);
    size_t header = FindHeader(lines, entries.header);
    if (!entries.proper || header == lines.size())
        return comments;
    comments.archiveComment =
        std::string(text.substr(lines[1].start, lines[header].start - lines[1].start));
    const size_t nameColumn = entries.nameColumn();
    const size_t count = entries.members.size();
    size_t expected = 0;
    std::string* current = count > 0 ? &comments.memberComments[0] : nullptr;
    size_t i = header + 2;
    for (; i < lines.size() && expected < count; ++i) {
        if (IsLineOf(lines[i].text, entries.members[expected], nameColumn)) {
            current = &comments.memberComments[expected++];
            continue;
        }
        *current = lines[i].text;
    }
    // The last member's comment is the one line after it, unless that is
    // the footer.
    if (count > 0 && expected == count && i < lines.size() && !IsUnderline(lines[i].text) &&
        !lines[i].text.empty())
        *current = lines[i].text;
    return comments;
}
