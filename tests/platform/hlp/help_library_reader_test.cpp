// Reading help libraries: panels, headings, lists and links; bad input kept
// or skipped with one problem line each; whole-word search and the index.
#include "hlp/help_library.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hlp {
namespace {

// The text of a block as a reader sees it, links as [target:text] and
// emphasis as _text_.
std::string TextOf(const HelpBlock& block) {
    std::string text;
    for (const HelpSpan& span : block.spans) {
        switch (span.style) {
            case SpanStyle::kPlain:
                text += span.text;
                break;
            case SpanStyle::kEmphasis:
                text += "_" + span.text + "_";
                break;
            case SpanStyle::kLink:
                text += "[" + std::to_string(span.target) + ":" + span.text + "]";
                break;
        }
    }
    return text;
}

std::vector<std::string> BlocksOf(const HelpLibrary& library, USHORT id) {
    std::vector<std::string> blocks;
    const HelpPanel* panel = library.Find(id);
    if (!panel) {
        return {"<no panel>"};
    }
    for (const HelpBlock& block : panel->blocks) {
        const char* kind = block.kind == BlockKind::kHeading    ? "h: "
                           : block.kind == BlockKind::kListItem ? "li: "
                                                                : "p: ";
        blocks.push_back(kind + TextOf(block));
    }
    return blocks;
}

TEST(HelpLibraryReader, PanelsWithHeadingsParagraphsListsAndLinks) {
    std::vector<std::string> problems;
    HelpLibrary library = HelpLibrary::Parse(
        "# a comment\r\n"
        ".contents 20\n"
        ".usinghelp 10\n"
        ".panel 10 Using Help\n"
        "First line\n"
        "continues here.\n"
        "\n"
        "Second {em paragraph} with {link 20 a link}.\n"
        ".h Keys\n"
        ".li Tab\n"
        "moves on\n"
        ".li Enter follows\n"
        ".p\n"
        "After the list.\n"
        ".panel 20   Contents  \n"
        "\t{link 10 Using help}\n",
        problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(library.ContentsPanel(), 20);
    EXPECT_EQ(library.UsingHelpPanel(), 10);
    EXPECT_EQ(library.Find(20)->title, "Contents");
    EXPECT_EQ(BlocksOf(library, 10),
              (std::vector<std::string>{
                  "p: First line continues here.", "p: Second _paragraph_ with [20:a link].",
                  "h: Keys", "li: Tab moves on", "li: Enter follows", "p: After the list."}));
    EXPECT_EQ(BlocksOf(library, 20), (std::vector<std::string>{"p: [10:Using help]"}));
}

TEST(HelpLibraryReader, BadInputIsSkippedOrShownAsTextWithOneProblemEach) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> panel1;  // the blocks of panel 1 afterwards
        const char* problem;              // part of the one problem line
    } cases[] = {
        {"unknown tag", ".panel 1 T\n.table x\n", {"p: .table x"}, "unknown tag \".table\""},
        {"link to a missing panel",
         ".panel 1 T\nsee {link 99 elsewhere} now\n",
         {"p: see elsewhere now"},
         "panel 99"},
        {"brace that opens nothing", ".panel 1 T\na {b} c\n", {"p: a {b} c"}, "\"{\""},
        {"unclosed brace", ".panel 1 T\nopen {em never\n", {"p: open {em never"}, "\"{\""},
        {"binary bytes",
         std::string(".panel 1 T\nok\0\x01\xff\xc3(", 18) + "\xe2\x82\xac!\n",
         {"p: ok(\xe2\x82\xac!"},
         "not UTF-8"},
        {"text before the first panel", "stray\n.panel 1 T\nx\n", {"p: x"}, "outside a panel"},
        {"panel number out of range",
         ".panel 1 T\nx\n.panel 70000 Big\ny\n",
         {"p: x"},
         "1 to 65535"},
        {"panel defined twice", ".panel 1 T\nx\n.panel 1 Again\ny\n", {"p: x"}, "twice"},
        {"contents panel missing", ".contents 5\n.panel 1 T\nx\n", {"p: x"}, "contents panel 5"},
        {"truncated in a link", ".panel 1 T\nsee {link 1", {"p: see {link 1"}, "\"{\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        HelpLibrary library = HelpLibrary::Parse(c.text, problems);
        EXPECT_EQ(BlocksOf(library, 1), c.panel1) << c.what;
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << c.what << ": " << problems[0];
        EXPECT_EQ(library.ContentsPanel(), 1) << c.what;
    }
}

TEST(HelpLibraryReader, ProblemLinesNameTheirLine) {
    std::vector<std::string> problems;
    HelpLibrary::Parse(".panel 1 T\n\n.bogus\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("line 3: ", 0), 0u) << problems[0];
}

TEST(HelpLibraryReader, SearchFindsWholeWordsIgnoringCase) {
    std::vector<std::string> problems;
    HelpLibrary library = HelpLibrary::Parse(
        ".panel 1 Drives\nEvery drive has a letter.\n"
        ".panel 2 Copy\nCopies files to a DRIVE of your choice; {link 1 see drives}.\n"
        ".panel 3 Attributes\nRead-only files stay read-only.\n",
        problems);
    struct Case {
        const char* query;
        std::vector<USHORT> found;
    } cases[] = {
        {"drive", {2, 1}},  // by title: Copy, Drives
        {"Drives", {2, 1}}, {"driv", {}}, {"letter drive", {1}},
        {"read only", {3}}, {"  ", {}},   {"files", {3, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(library.Search(c.query), c.found) << c.query;
    }
    EXPECT_EQ(library.Index(), (std::vector<USHORT>{3, 2, 1}));
}

TEST(HelpLibraryReader, LoadReadsOnlyRegularFiles) {
    testsupport::TempDir temp;
    std::vector<std::string> problems;
    EXPECT_FALSE(HelpLibrary::Load((temp.path() / "missing.hlp").string(), problems));
    EXPECT_FALSE(HelpLibrary::Load(temp.MakeDir("dir.hlp").string(), problems));
    std::optional<HelpLibrary> library =
        HelpLibrary::Load(temp.WriteFile("a.hlp", ".panel 7 Seven\ntext\n").string(), problems);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->PanelIds(), std::vector<USHORT>{7});
    EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace hlp
