// The two listing parsers: hand-made listings for the rules and the damaged
// cases, then real archives made with the machine's zip, listed through the
// unzip.exe stand-in exactly as the zip viewer lists them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "external/zip_listing_parser.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kHeader =
    " Length   Method    Size  Cmpr    Date    Time   CRC-32   Name\r\n"
    "--------  ------  ------- ---- ---------- ----- --------  ----\r\n";
// The text before a member's name; its length is the name column K.
const std::string kColumns = "      12  Stored       12   0% 2026-12-14 14:41 af083b2d  ";
// The footer says "2 files" whatever the members are, so tests can show that the parser counts
// members itself.
const std::string kFooter =
    "--------          -------  ---                            -------\r\n"
    "     530              463  13%                            2 files\r\n";

std::string Member(const std::string& name) {
    return kColumns + name + "\r\n";
}

std::vector<std::string> Names(const EntryListing& listing) {
    std::vector<std::string> names;
    for (const ListedMember& member : listing.members)
        names.push_back(member.memberName);
    return names;
}

TEST(EntryListingTest, MembersColumnsAndTotals) {
    std::string longName(400, 'n');
    EntryListing listing =
        ParseEntryText(kHeader + Member("a b.txt") + Member(longName) + Member("DOC/") + kFooter);
    ASSERT_TRUE(listing.proper);
    // The header is kept up to the name column, without "Name" and without the line end.
    EXPECT_EQ(listing.header, " Length   Method    Size  Cmpr    Date    Time   CRC-32   ");
    EXPECT_EQ(listing.nameColumn(), kColumns.size());
    // The name is everything from K on, blanks included, and never cut.
    EXPECT_EQ(Names(listing), (std::vector<std::string>{"a b.txt", longName, "DOC/"}));
    // Column text keeps every character before K, leading blanks included.
    EXPECT_EQ(listing.members[0].columnText, kColumns);
    // The count is the parser's own, not the unarchiver's "2 files".
    EXPECT_EQ(listing.totals, " 3 Files with 530 Bytes Compressed to 463 Bytes (13%)");
}

TEST(EntryListingTest, NoMembersTakesTotalsFromLineFour) {
    EntryListing listing =
        ParseEntryText(kHeader +
                       "--------          -------  ---                            -------\r\n"
                       "       0                0   0%                            0 files\r\n");
    ASSERT_TRUE(listing.proper);
    EXPECT_TRUE(listing.members.empty());
    // With no members, the line after the underline of the footer holds the totals.
    EXPECT_EQ(listing.totals, " 0 Files with 0 Bytes Compressed to 0 Bytes (0%)");
}

TEST(EntryListingTest, DamagedListingsAreRefusedOrDefined) {
    struct Case {
        const char* what;
        std::string text;
        bool proper;
        size_t members;
    };
    // The underline is shorter than the header. The LF case keeps its first 22 characters, without
    // the CR LF.
    const std::string underline = "--------  ------  ----\r\n";
    const Case cases[] = {
        {"empty", "", false, 0},
        {"one byte", "N", false, 0},
        {"four bytes", "Name", false, 0},
        {"four bytes and a line end", "Name\r\n----\r\n", false, 0},
        {"no line end at all", " Length   Name", false, 0},
        {"header without underline", " Length   Name\r\n", false, 0},
        {"letters in the underline", " Length   Name\r\n-- x --\r\n", false, 0},
        {"unarchiver's message", "[bad.zip]\n  End-of-central-directory signature not found.\n",
         false, 0},
        {"cut before the footer", kHeader + Member("a"), false, 0},
        {"LF line ends",
         " Length   Name\n" + underline.substr(0, 22) + "\n" + kColumns.substr(0, 10) +
             "x\n--\n 1 1 0%\n",
         true, 1},
        {"member line shorter than K", kHeader + "  short\r\n" + kFooter, true, 1},
        {"no totals line", kHeader + Member("a") + "--------\r\n", true, 1},
    };
    for (const Case& c : cases) {
        EntryListing listing = ParseEntryText(c.text);
        EXPECT_EQ(listing.proper, c.proper) << c.what;
        EXPECT_EQ(listing.members.size(), c.members) << c.what;
        if (c.proper) {
            // A proper listing's totals start with the parser's member count between blanks.
            EXPECT_EQ(listing.totals.substr(0, 3), " " + std::to_string(c.members) + " ") << c.what;
        }
    }
    EntryListing shortLine = ParseEntryText(kHeader + "  short\r\n" + kFooter);
    // A line shorter than K goes wholly into columnText, and the name is empty.
    EXPECT_EQ(shortLine.members[0].columnText, "  short");
    EXPECT_EQ(shortLine.members[0].memberName, "");
    // Without a totals line, the values are left empty in the formatted text.
    EXPECT_EQ(ParseEntryText(kHeader + Member("a") + "--------\r\n").totals,
              " 1 Files with  Bytes Compressed to  Bytes (%)");
}

TEST(EntryListingTest, TotalsValuesAreTakenWhole) {
    // The underline is followed directly by the totals. The values pass through as written, 15
    // digits and "99.5" alike, and the count is 0.
    EntryListing listing = ParseEntryText(
        kHeader + "--------\r\n  123456789012345  98765432109876  99.5%  1 file\r\n");
    EXPECT_EQ(listing.totals,
              " 0 Files with 123456789012345 Bytes Compressed to 98765432109876 Bytes (99.5%)");
}

TEST(CommentListingTest, ArchiveAndMemberComments) {
    std::string quiet = kHeader + Member("a b.txt") + Member("README") + Member("readme") +
                        Member("last") + kFooter;
    std::string longComment(300, 'c');
    std::string verbose =
        "Archive:  C:/t.zip\r\n"
        "arch comment\r\n"
        "\r\n"
        "line3\r\n" +
        kHeader + Member("A B.TXT") + "first line\r\n" + "second line\r\n" + Member("readme") +
        Member("ReadMe") + longComment + "\r\n" + Member("LAST") + "after last\r\n" +
        "not taken\r\n" + kFooter;
    EntryListing entries = ParseEntryText(quiet);
    // The verbose member names differ in case from the quiet ones, and the 300-character comment
    // passes through uncut.
    CommentListing comments = ParseCommentText(verbose, entries);
    // Line breaks are kept, also the one before the header.
    EXPECT_EQ(comments.archiveComment, "arch comment\r\n\r\nline3\r\n");
    // Names are matched apart from case; each member keeps the last comment
    // line after it, the last member the first one.
    EXPECT_EQ(comments.memberComments,
              (std::vector<std::string>{"second line", "", longComment, "after last"}));
}

TEST(CommentListingTest, FooterAfterLastMemberIsNoComment) {
    std::string quiet = kHeader + Member("a") + kFooter;
    // The quiet listing itself is used as verbose text, so it has no archive comment and no member
    // comment lines.
    CommentListing comments = ParseCommentText("Archive: x\r\n" + quiet, ParseEntryText(quiet));
    EXPECT_EQ(comments.archiveComment, "");
    EXPECT_EQ(comments.memberComments, std::vector<std::string>{""});
}

TEST(CommentListingTest, MissingHeaderGivesNoComments) {
    EntryListing entries = ParseEntryText(kHeader + Member("a") + kFooter);
    // With no header in the verbose text, the comments stay empty, one per member.
    for (std::string verbose : {"", "x", "Archive: x\r\nno header here\r\n", "\r\n\r\n\r\n"}) {
        CommentListing comments = ParseCommentText(verbose, entries);
        EXPECT_EQ(comments.archiveComment, "") << verbose;
        EXPECT_EQ(comments.memberComments, std::vector<std::string>{""}) << verbose;
    }
}

TEST(FoldingCaseTest, OnlyLettersAToZFold) {
    EXPECT_EQ(CompareFoldingCase("README", "readme"), 0);
    EXPECT_LT(CompareFoldingCase("a", "B"), 0);
    EXPECT_LT(CompareFoldingCase("ab", "abc"), 0);
    // Letters compare as lower case, so "_" (between the cases) comes first.
    EXPECT_GT(CompareFoldingCase("Z", "_"), 0);
    // Bytes above 127 are compared without folding.
    EXPECT_NE(CompareFoldingCase("\xc3\x84", "\xc3\xa4"), 0);
}

// Real archives: made with zip, listed through the unzip.exe stand-in.
class RealListingTest : public ::testing::Test {
  protected:
    static std::string Run(const std::string& command) {
        std::string output;
        // If popen fails, the result is empty, and the parsers then see an empty listing.
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return output;
        char buffer[4096];
        for (size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, count);
        pclose(pipe);
        return output;
    }
    std::string InDirectory(const std::string& command) const {
        // Runs in the temporary folder with errors merged into the output, so zip's messages end
        // up in the returned text.
        return Run("cd '" + dir_.path().string() + "' && " + command + " 2>&1");
    }
    std::string Listing(const std::string& archive, const std::string& option) const {
        // Runs the unzip.exe from the directory given at build time, with the archive path in
        // single quotes.
        std::string unzip = std::string(BREVANTO_COMPAT_DIR) + "/unzip.exe";
        return Run(unzip + " " + option + " '" + (dir_.path() / archive).string() + "'");
    }
    testsupport::TempDir dir_;
};

TEST_F(RealListingTest, MembersCommentsAndCaseTwins) {
    dir_.WriteFile("a b.txt", "hello world\n");
    dir_.WriteFile("it's.txt", "quote");
    dir_.WriteFile("README", "x");
    dir_.WriteFile("readme", "yy");
    dir_.WriteFile("DOC/README", "doc");
    InDirectory("zip -q -0 inner.zip README");
    // -0 stores without compression, so the totals below are plain sums and 0%.
    InDirectory("zip -q -0 t.zip 'a b.txt' \"it's.txt\" README readme DOC DOC/README inner.zip");
    // zip -c reads the comment for the named entry from standard input; -z reads the archive
    // comment.
    InDirectory("printf 'first comment\\n' | zip -c t.zip 'a b.txt'");
    InDirectory("printf 'twin comment\\n' | zip -c t.zip readme");
    InDirectory("printf 'arch comment\\nline2\\n' | zip -z t.zip");

    std::string quiet = Listing("t.zip", "-vq");
    EXPECT_NE(quiet.find("\r\n"), std::string::npos) << "listings end lines in CR LF";
    EntryListing entries = ParseEntryText(quiet);
    ASSERT_TRUE(entries.proper) << quiet;
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"a b.txt", "it's.txt", "README", "readme",
                                                        "DOC/", "DOC/README", "inner.zip"}));
    size_t inner = fs::file_size(dir_.path() / "inner.zip");
    // The stored sizes add up: 12 for "hello world\n", 5, 1, 2 and 3 bytes, plus inner.zip. Stored
    // entries make compressed equal to uncompressed.
    std::string bytes = std::to_string(12 + 5 + 1 + 2 + 3 + inner);
    EXPECT_EQ(entries.totals,
              " 7 Files with " + bytes + " Bytes Compressed to " + bytes + " Bytes (0%)");

    CommentListing comments = ParseCommentText(Listing("t.zip", "-v"), entries);
    EXPECT_EQ(comments.archiveComment, "arch comment\r\nline2\r\n");
    EXPECT_EQ(comments.memberComments,
              (std::vector<std::string>{"first comment", "", "", "twin comment", "", "", ""}));
}

TEST_F(RealListingTest, NamesOs2CannotHoldShowMappedCharacters) {
    dir_.WriteFile(
        "c\x01"
        "d.txt",
        "c");
    dir_.WriteFile("what?.txt", "w");
    InDirectory("zip -q t.zip \"$(printf 'c\\001d.txt')\" 'what?.txt'");
    EntryListing entries = ParseEntryText(Listing("t.zip", "-vq"));
    ASSERT_TRUE(entries.proper);
    // A control character and "?" each appear as a mapped multi-byte sequence; the expected bytes
    // are compared exactly.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"c\xEF\x80\x81"
                                                        "d.txt",
                                                        "what\xEF\x80\xBF.txt"}));
    CommentListing comments = ParseCommentText(Listing("t.zip", "-v"), entries);
    // Mapped names must still match in the verbose listing, giving one comment slot per member.
    EXPECT_EQ(comments.memberComments.size(), 2u);
}

TEST_F(RealListingTest, EmptyArchiveListsNoMembers) {
    dir_.WriteFile("one", "1");
    InDirectory("zip -q e.zip one && zip -q -d e.zip one");
    // 22 bytes is a zip holding only its end-of-central-directory record.
    ASSERT_EQ(fs::file_size(dir_.path() / "e.zip"), 22u) << "zip leaves an empty archive";
    EntryListing entries = ParseEntryText(Listing("e.zip", "-vq"));
    ASSERT_TRUE(entries.proper);
    EXPECT_TRUE(entries.members.empty());
    EXPECT_EQ(entries.totals, " 0 Files with 0 Bytes Compressed to 0 Bytes (0%)");
    EXPECT_EQ(ParseCommentText(Listing("e.zip", "-v"), entries).archiveComment, "");
}

TEST_F(RealListingTest, CorruptArchivesGiveTheUnarchiversMessage) {
    dir_.WriteFile("one.txt", std::string(5000, 'x'));
    InDirectory("zip -q good.zip one.txt");
    std::string good = testsupport::ReadFile(dir_.path() / "good.zip");
    // Half an archive, a text file, and a missing file all give listings that are refused, yet
    // still name the archive.
    dir_.WriteFile("cut.zip", good.substr(0, good.size() / 2));
    dir_.WriteFile("text.zip", "this is no archive\n");
    for (const char* archive : {"cut.zip", "text.zip", "missing.zip"}) {
        std::string listing = Listing(archive, "-vq");
        EXPECT_FALSE(ParseEntryText(listing).proper) << archive;
        EXPECT_NE(listing.find(archive), std::string::npos) << listing;
    }
}

}  // namespace
