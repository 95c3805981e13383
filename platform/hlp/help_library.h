// A help library: numbered panels of text, read at run time from our own UTF-8
// text format. A line that begins with "." is a tag:
//
//   .contents ID       the panel Contents shows (default: the first panel)
//   .usinghelp ID      the panel of help on using help
//   .panel ID TITLE    starts a panel; ID is 1 to 65535
//   .h TEXT            a heading inside the panel
//   .li TEXT           a list item (following lines continue it)
//   .p                 ends the current paragraph (as a blank line does)
//
// Other lines are paragraph text; lines beginning with "#" are comments.
// Inside text, {em TEXT} emphasises and {link ID TEXT} links to panel ID.
// Bad input never fails the load: each problem is skipped or kept as plain
// text and described in one line of `problems`.
#pragma once

#include <os2.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hlp {

enum class SpanStyle { kPlain, kEmphasis, kLink };

struct HelpSpan {
    std::string text;
    SpanStyle style = SpanStyle::kPlain;
    USHORT target = 0;  // the panel a link leads to
};

enum class BlockKind { kHeading, kParagraph, kListItem };

struct HelpBlock {
    BlockKind kind = BlockKind::kParagraph;
    std::vector<HelpSpan> spans;
};

struct HelpPanel {
    USHORT id = 0;
    std::string title;
    std::vector<HelpBlock> blocks;
};

class HelpLibrary {
  public:
    // Reads the text of a library; problems get one line each.
    static HelpLibrary Parse(std::string_view text, std::vector<std::string>& problems);
    // Reads a library file; nullopt when it is not a readable regular file.
    static std::optional<HelpLibrary> Load(const std::string& hostPath,
                                           std::vector<std::string>& problems);

    const HelpPanel* Find(USHORT id) const;
    std::vector<USHORT> PanelIds() const;
    USHORT ContentsPanel() const { return contentsPanel_; }
    USHORT UsingHelpPanel() const { return usingHelpPanel_; }

    // Panels holding every word of `query` as a whole word, ignoring case,
    // in the order of their titles.
    std::vector<USHORT> Search(std::string_view query) const;
    // Every panel, ordered by title ignoring case.
    std::vector<USHORT> Index() const;

  private:
    friend class LibraryParser;

    std::map<USHORT, HelpPanel> panels_;
    USHORT contentsPanel_ = 0;
    USHORT usingHelpPanel_ = 0;
};

// The words of a text as the search sees them: runs of letters and digits
// (any byte of a multi-byte character counts as a letter), folded to lower
// case.
std::vector<std::string> SearchWords(std::string_view text);

}  // namespace hlp
