/*
 * Reads a help library, a UTF-8 text file, into numbered panels made of blocks of styled spans,
 * then searches and indexes those panels. Load accepts only a regular file of at most
 * kLargestLibrary bytes, reads it whole and gives it to Parse. Parse passes each line to a
 * LibraryParser and then calls Finish. The parser keeps the current panel and whether a block is
 * still open: tag lines start with a dot, other lines are text with {em} and {link} markup.
 * Problems are collected as messages instead of ending the parse, and Search and Index return
 * panel IDs ordered by case-folded title.
 */
#include "help_library.h"

#include <sys/stat.h>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace hlp {

namespace {

// A library larger than this is not help text; reading it whole would only
// cost memory.
constexpr off_t kLargestLibrary = 16 * 1024 * 1024;

// Only ASCII letters are folded, so non-ASCII letters match only in the same case.
char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every byte from 0x80 up counts as part of a word, so multibyte UTF-8 characters stay inside
// words, while punctuation and underscores split them.
bool IsWordByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

std::optional<USHORT> PanelNumber(std::string_view text) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "42" gives 42, while "0", "65536", "12a", "+5" and an empty string all give nullopt.
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<USHORT>(value);
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits "WORD REST" at the first blank.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
    text = TrimBlanks(text);
    std::size_t blank = text.find_first_of(" \t");
    if (blank == std::string_view::npos) {
        return {text, {}};
    }
    // "  12  Saving files " splits into "12" and "Saving files"; a text with no blank leaves the
    // rest empty.
    return {text.substr(0, blank), TrimBlanks(text.substr(blank))};
}

// The length of the valid UTF-8 character at the start of `text`, 0 if none.
std::size_t Utf8Length(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF give 0. For example, C3 A9 has length 2.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // A sequence cut short by the end of the text is not accepted.
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)) {
        return 0;
    }
    return length;
}

// The line without bytes that are not UTF-8 text (invalid sequences and
// control characters; a tab becomes a blank). True when any were dropped.
bool CleanLine(std::string_view line, std::string& out) {
    out.clear();
    bool dropped = false;
    while (!line.empty()) {
        std::size_t length = Utf8Length(line);
        unsigned char first = static_cast<unsigned char>(line.front());
        // An invalid lead drops just one byte, and decoding resumes at the next one.
        if (length == 0 || (length == 1 && first < 0x20 && first != '\t') || first == 0x7F) {
            // Carriage returns are dropped without being reported, so CRLF files raise no problem.
            dropped = dropped || first != '\r';
            line.remove_prefix(1);
            continue;
        }
        if (first == '\t') {
            out += ' ';
        } else {
            out.append(line.substr(0, length));
        }
        line.remove_prefix(length);
    }
    return dropped;
}

}  // namespace

// Builds a library line by line, keeping the open panel and block.
class LibraryParser {
  public:
    // The parser keeps references, so the library and the problem list must outlive it.
    LibraryParser(HelpLibrary& library, std::vector<std::string>& problems)
        : library_(library), problems_(problems) {}

    void ParseLine(std::string_view line) {
        // The first line is numbered 1; the numbers appear in problem messages and link records.
        ++lineNumber_;
        if (CleanLine(line, cleaned_)) {
            Problem("bytes that are not UTF-8 text were skipped");
        }
        std::string_view text = TrimBlanks(cleaned_);
        if (text.empty()) {
            // A blank line ends the block, so the next text starts a new paragraph.
            blockOpen_ = false;
            return;
        }
        if (text.front() == '#') {
            // Comment lines do not close the open block.
            return;
        }
        // A line starting with ".." or ". " is text, not a tag.
        if (text.front() == '.' && text.size() > 1 && text[1] != '.' && text[1] != ' ') {
            ParseTag(text);
            return;
        }
        AddText(BlockKind::kParagraph, text, Continuation::kJoin);
    }

    void Finish() {
        // Links are checked first. The special panels are checked before the defaults fill them,
        // so a default is never reported as a problem.
        CheckLinks();
        CheckSpecialPanel(library_.contentsPanel_, "contents");
        CheckSpecialPanel(library_.usingHelpPanel_, "using help");
        if (library_.contentsPanel_ == 0 && !library_.panels_.empty()) {
            // The default contents panel is the first panel defined in the file, not the lowest
            // ID.
            library_.contentsPanel_ = firstPanel_;
        }
        if (library_.usingHelpPanel_ == 0) {
            library_.usingHelpPanel_ = library_.contentsPanel_;
        }
    }

  private:
    enum class Continuation { kJoin, kNewBlock };

    void Problem(const std::string& what) {
        problems_.push_back("line " + std::to_string(lineNumber_) + ": " + what);
    }

    void ParseTag(std::string_view text) {
        // Tag names are compared case-sensitively.
        auto [tag, rest] = FirstWord(text.substr(1));
        if (tag == "panel") {
            StartPanel(rest);
        } else if (tag == "h") {
            // A heading always starts a block and then closes it, so the text that follows does
            // not join the heading.
            AddText(BlockKind::kHeading, rest, Continuation::kNewBlock);
            blockOpen_ = false;
        } else if (tag == "li") {
            // A list item starts a block but leaves it open, so the plain lines after it continue
            // the item.
            AddText(BlockKind::kListItem, rest, Continuation::kNewBlock);
        } else if (tag == "p") {
            blockOpen_ = false;
        } else if (tag == "contents" || tag == "usinghelp") {
            std::optional<USHORT> id = PanelNumber(rest);
            if (!id) {
                Problem("." + std::string(tag) + " needs a panel number");
                return;
            }
            (tag == "contents" ? library_.contentsPanel_ : library_.usingHelpPanel_) = *id;
        } else {
            Problem("unknown tag \"." + std::string(tag) + "\" shown as text");
            // The whole line, dot included, becomes paragraph text.
            AddText(BlockKind::kParagraph, text, Continuation::kJoin);
        }
    }

    void StartPanel(std::string_view rest) {
        auto [number, title] = FirstWord(rest);
        std::optional<USHORT> id = PanelNumber(number);
        // The current panel is dropped before the header is checked; skippingPanel_ keeps the text
        // of a refused panel from also being reported as outside a panel.
        panel_ = nullptr;
        blockOpen_ = false;
        skippingPanel_ = true;
        if (!id) {
            Problem("a panel needs a number from 1 to 65535; its text is skipped");
            return;
        }
        // The first definition of a panel number is the one kept.
        if (library_.panels_.count(*id) != 0) {
            Problem("panel " + std::to_string(*id) + " is defined twice; the second is skipped");
            return;
        }
        skippingPanel_ = false;
        panel_ = &library_.panels_[*id];
        panel_->id = *id;
        // Panel 7 with no title becomes "Panel 7".
        panel_->title = title.empty() ? "Panel " + std::to_string(*id) : std::string(title);
        if (firstPanel_ == 0) {
            firstPanel_ = *id;
        }
    }

    void AddText(BlockKind kind, std::string_view text, Continuation continuation) {
        if (!panel_) {
            // Text outside a panel is reported once for the whole library.
            if (!reportedOutside_ && !skippingPanel_) {
                Problem("text outside a panel is skipped");
                reportedOutside_ = true;
            }
            return;
        }
        if (continuation == Continuation::kNewBlock || !blockOpen_) {
            panel_->blocks.push_back({kind, {}});
            blockOpen_ = true;
        } else if (!panel_->blocks.back().spans.empty()) {
            AppendSpan(" ", SpanStyle::kPlain, 0);
        }
        ParseInline(text);
    }

    void AppendSpan(std::string_view text, SpanStyle style, USHORT target) {
        std::vector<HelpSpan>& spans = panel_->blocks.back().spans;
        // A span with the same style and target as the last one is merged into it, so joined plain
        // lines form one span; empty text never becomes a span of its own.
        if (!spans.empty() && spans.back().style == style && spans.back().target == target) {
            spans.back().text += text;
        } else if (!text.empty()) {
            spans.push_back({std::string(text), style, target});
        }
    }

    // Plain text with {em ...} and {link ID ...} inside; a brace that opens
    // nothing we know stays as it stands.
    void ParseInline(std::string_view text) {
        while (!text.empty()) {
            std::size_t open = text.find('{');
            // When there is no brace, substr with npos takes the whole rest of the text.
            AppendSpan(text.substr(0, open), SpanStyle::kPlain, 0);
            if (open == std::string_view::npos) {
                return;
            }
            text.remove_prefix(open);
            std::size_t close = text.find('}');
            // "{em}" fails because em needs text, so "{" is kept as text and "em}" follows as
            // plain text.
            if (close == std::string_view::npos || !ParseMarkup(text.substr(1, close - 1))) {
                Problem("\"{\" that starts no {em ...} or {link ...} shown as text");
                AppendSpan("{", SpanStyle::kPlain, 0);
                text.remove_prefix(1);
                continue;
            }
            text.remove_prefix(close + 1);
        }
    }

    bool ParseMarkup(std::string_view inner) {
        auto [kind, rest] = FirstWord(inner);
        // "{link 12 Saving}" makes a link span "Saving" that points to panel 12.
        if (kind == "em" && !rest.empty()) {
            AppendSpan(rest, SpanStyle::kEmphasis, 0);
            return true;
        }
        if (kind != "link") {
            return false;
        }
        auto [number, label] = FirstWord(rest);
        std::optional<USHORT> target = PanelNumber(number);
        if (!target || label.empty()) {
            return false;
        }
        AppendSpan(label, SpanStyle::kLink, *target);
        // Links are kept for CheckLinks because their target may be defined later in the file.
        links_.push_back({lineNumber_, *target});
        return true;
    }

    // A link to a panel the library lacks becomes plain text.
    void CheckLinks() {
        std::set<USHORT> missing;
        for (const auto& [line, target] : links_) {
            // Each missing target is reported once, at the first line that links to it.
            if (library_.panels_.count(target) == 0 && missing.insert(target).second) {
                problems_.push_back("line " + std::to_string(line) + ": a link to panel " +
                                    std::to_string(target) +
                                    ", which the library lacks, is shown as text");
            }
        }
        if (missing.empty()) {
            return;
        }
        for (auto& [id, panel] : library_.panels_) {
            for (HelpBlock& block : panel.blocks) {
                for (HelpSpan& span : block.spans) {
                    if (span.style == SpanStyle::kLink && missing.count(span.target) != 0) {
                        // A link that becomes plain text is not merged into the plain spans next
                        // to it.
                        span.style = SpanStyle::kPlain;
                        span.target = 0;
                    }
                }
            }
        }
    }

    void CheckSpecialPanel(USHORT& id, const char* what) {
        if (id != 0 && library_.panels_.count(id) == 0) {
            problems_.push_back(std::string("the ") + what + " panel " + std::to_string(id) +
                                " is not in the library");
            // The ID is reset to 0 so that Finish can give a default in its place.
            id = 0;
        }
    }

    HelpLibrary& library_;
    std::vector<std::string>& problems_;
    HelpPanel* panel_ = nullptr;
    bool blockOpen_ = false;
    bool reportedOutside_ = false;
    bool skippingPanel_ = false;  // the text of a panel whose header was refused
    USHORT firstPanel_ = 0;
    int lineNumber_ = 0;
    std::string cleaned_;
    std::vector<std::pair<int, USHORT>> links_;  // line and target
};

HelpLibrary HelpLibrary::Parse(std::string_view text, std::vector<std::string>& problems) {
    // Lines are split at LF. A last line without LF is still parsed, and a final LF adds no empty
    // line.
    HelpLibrary library;
    LibraryParser parser(library, problems);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        parser.ParseLine(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    parser.Finish();
    return library;
}

std::optional<HelpLibrary> HelpLibrary::Load(const std::string& hostPath,
                                             std::vector<std::string>& problems) {
    struct stat info {};
    // A missing or non-regular file gives nullopt with no problem message; the caller reports it
    // as unreadable.
    if (stat(hostPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    if (info.st_size > kLargestLibrary) {
        problems.push_back("the file is too large for a help library; it is not read");
        return HelpLibrary();
    }
    // Binary mode keeps CR bytes, and CleanLine drops them.
    std::ifstream file(hostPath, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), problems);
}

const HelpPanel* HelpLibrary::Find(USHORT id) const {
    auto found = panels_.find(id);
    return found == panels_.end() ? nullptr : &found->second;
}

std::vector<USHORT> HelpLibrary::PanelIds() const {
    std::vector<USHORT> ids;
    for (const auto& [id, panel] : panels_) {
        ids.push_back(id);
    }
    return ids;
}

std::vector<std::string> SearchWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (IsWordByte(static_cast<unsigned char>(c))) {
            // "Save-As file" gives "save", "as" and "file".
            word += FoldAscii(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

namespace {

std::set<std::string> WordsOfPanel(const HelpPanel& panel) {
    std::vector<std::string> title = SearchWords(panel.title);
    std::set<std::string> words(title.begin(), title.end());
    for (const HelpBlock& block : panel.blocks) {
        std::string text;
        for (const HelpSpan& span : block.spans) {
            // The spans of a block are joined with no separator, so a plain "re" followed by an
            // emphasised "load" yields the word "reload".
            text += span.text;
        }
        for (std::string& word : SearchWords(text)) {
            words.insert(std::move(word));
        }
    }
    return words;
}

bool TitleLess(const HelpPanel* a, const HelpPanel* b) {
    std::string first = a->title;
    std::string second = b->title;
    std::transform(first.begin(), first.end(), first.begin(), FoldAscii);
    std::transform(second.begin(), second.end(), second.begin(), FoldAscii);
    // Equal titles are ordered by ID, so the order is always the same.
    return first != second ? first < second : a->id < b->id;
}

std::vector<USHORT> IdsByTitle(std::vector<const HelpPanel*> panels) {
    std::sort(panels.begin(), panels.end(), TitleLess);
    std::vector<USHORT> ids;
    for (const HelpPanel* panel : panels) {
        ids.push_back(panel->id);
    }
    return ids;
}

}  // namespace

std::vector<USHORT> HelpLibrary::Search(std::string_view query) const {
    // Every query word must appear as a whole word: "save file" does not match a panel that only
    // says "saved". A query of only punctuation finds nothing.
    std::vector<std::string> wanted = SearchWords(query);
    if (wanted.empty()) {
        return {};
    }
    std::vector<const HelpPanel*> found;
    for (const auto& [id, panel] : panels_) {
        std::set<std::string> words = WordsOfPanel(panel);
        if (std::all_of(wanted.begin(), wanted.end(),
                        [&](const std::string& word) { return words.count(word) != 0; })) {
            found.push_back(&panel);
        }
    }
    return IdsByTitle(std::move(found));
}

std::vector<USHORT> HelpLibrary::Index() const {
    std::vector<const HelpPanel*> all;
    // The index lists every panel, including those with empty text.
    for (const auto& [id, panel] : panels_) {
        all.push_back(&panel);
    }
    return IdsByTitle(std::move(all));
}

}  // namespace hlp
