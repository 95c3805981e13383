// The archiver command lines of the program, started through WinStartApp on
// the stand-ins, against the machine's own zip and unzip: what lands in the
// archives and on disk, and what the listings look like.
#include "start_fixture.h"

#include "dos/name_mapping.h"
#include "shl/program_resolver.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace shltest {
namespace {

namespace fs = std::filesystem;

const char* const kQuote = "quo\"te.txt";  // a host name OS/2 can hold only mapped

class ArchiverTest : public StartFixture {
  protected:
    void SetUp() override {
        StartFixture::SetUp();
        Write(driveC() / "SRC" / "a.txt", "alpha\n");
        Write(driveC() / "SRC" / "deep" / "b.txt", "bravo\n");
        Write(driveC() / "SRC" / ".hidden", "hidden\n");
        Write(driveC() / "SRC" / "sp ace.txt", "space\n");
        Write(driveC() / "SRC" / "it's.txt", "apostrophe\n");
        Write(driveC() / "SRC" / kQuote, "quote\n");
        Write(driveC() / "SRC" / "a[1].txt", "bracket\n");
        Write(driveC() / "SRC" / "a1.txt", "plain\n");
    }

    static void Write(const fs::path& file, const std::string& content) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

    // Starts a program as the archive commands do and waits for its end.
    ULONG Run(const char* program, const std::string& parameters,
              ULONG category = PROG_WINDOWABLEVIO) {
        PROGDETAILS details = Details(program, category);
        HAPP happ = WinStartApp(0x4711, &details, parameters.c_str(), nullptr, SAF_STARTCHILDAPP);
        EXPECT_NE(happ, NULLHANDLE) << program << " " << parameters;
        return happ == NULLHANDLE ? 0xFFFFFFFF : WaitForEnd(happ);
    }

    static std::set<std::string> Members(const fs::path& archive) {
        std::string listing = OutputOf({"/usr/bin/unzip", "-Z1", archive.string()});
        std::set<std::string> members;
        size_t start = 0;
        for (size_t end; (end = listing.find('\n', start)) != std::string::npos; start = end + 1) {
            members.insert(listing.substr(start, end - start));
        }
        return members;
    }

    // Makes D:\TREE.zip of the whole C:\SRC tree, hidden files included.
    void MakeTree() { ASSERT_EQ(Run("ZIP.EXE", "-rS D:\\TREE C:\\SRC\\*"), 0u); }
};

TEST_F(ArchiverTest, ListedFilesAreZippedFromStandardInput) {
    std::string quoteName = dos::HostNameToOs2(kQuote);
    Write(driveC() / "bvlist",
          "'C:\\SRC\\sp ace.txt'\r\n'C:\\SRC\\it's.txt'\r\n'C:\\SRC\\" + quoteName + "'\r\n");
    struct Case {
        const char* parameters;
        const char* archive;
        std::set<std::string> members;
    };
    for (const Case& c :
         {Case{" -@j8 \"D:\\LISTED\"", "LISTED.zip", {"sp ace.txt", "it's.txt", kQuote}},
          Case{" -@ \"D:\\PATHS\"",
               "PATHS.zip",
               {"SRC/sp ace.txt", "SRC/it's.txt", std::string("SRC/") + kQuote}}}) {
        SCOPED_TRACE(c.parameters);
        {
            RedirectedHandle input(0, "C:\\bvlist", RedirectedHandle::Direction::kInputFrom);
            EXPECT_EQ(Run("ZIP.EXE", c.parameters), 0u);
        }
        EXPECT_EQ(Members(driveD() / c.archive), c.members);
    }
}

TEST_F(ArchiverTest, DirectoryTreeIsStoredBelowTheDriveRoot) {
    ASSERT_EQ(Run("ZIP.EXE", "-rS D:\\TREE C:\\SRC\\*"), 0u);
    ASSERT_EQ(Run("ZIP.EXE", "-r D:\\NOHIDDEN C:\\SRC\\*"), 0u);
    std::set<std::string> all = {"SRC/a.txt",    "SRC/deep/",      "SRC/deep/b.txt",
                                 "SRC/.hidden",  "SRC/sp ace.txt", "SRC/it's.txt",
                                 "SRC/a[1].txt", "SRC/a1.txt",     std::string("SRC/") + kQuote};
    EXPECT_EQ(Members(driveD() / "TREE.zip"), all);
    all.erase("SRC/.hidden");
    EXPECT_EQ(Members(driveD() / "NOHIDDEN.zip"), all);
}

TEST_F(ArchiverTest, WholeDriveIsZippedWithoutTheHostDirectory) {
    ASSERT_EQ(Run("ZIP.EXE", "-rS D:\\ALL C:\\*"), 0u);
    std::set<std::string> members = Members(driveD() / "ALL.zip");
    EXPECT_TRUE(members.contains("SRC/deep/b.txt"));
    EXPECT_TRUE(members.contains("SRC/.hidden"));
    for (const std::string& member : members) {
        EXPECT_TRUE(member.starts_with("SRC")) << member;
    }
}

TEST_F(ArchiverTest, MemberIsDeleted) {
    MakeTree();
    ASSERT_EQ(Run("ZIP.EXE", "-d \"D:\\TREE.zip\" \"SRC/a[1].txt\""), 0u);
    std::set<std::string> members = Members(driveD() / "TREE.zip");
    EXPECT_FALSE(members.contains("SRC/a[1].txt"));
    EXPECT_TRUE(members.contains("SRC/a1.txt"));
}

TEST_F(ArchiverTest, UnpackIntoARootAndANewDirectory) {
    MakeTree();
    fs::create_directories(driveD() / "NEW");
    ASSERT_EQ(Run("UNZIP.EXE", "-j \"D:\\TREE.zip\" -d \"D:\\.\""), 0u);
    ASSERT_EQ(Run("UNZIP.EXE", "-o \"D:\\TREE.zip\" -d \"D:\\NEW\""), 0u);
    EXPECT_EQ(Contents(driveD() / "b.txt"), "bravo\n");
    EXPECT_EQ(Contents(driveD() / kQuote), "quote\n");
    EXPECT_EQ(Contents(driveD() / "NEW" / "SRC" / "deep" / "b.txt"), "bravo\n");
}

TEST_F(ArchiverTest, MembersAreExtractedWithAndWithoutTheirPath) {
    MakeTree();
    ASSERT_EQ(
        Run("UNZIP.EXE", "-j \"D:\\TREE.zip\" \"SRC/deep/b.txt\" -d \"D:\\FLAT\"", PROG_DEFAULT),
        0u);
    ASSERT_EQ(Run("UNZIP.EXE", " \"D:\\TREE.zip\" \"SRC/a[1].txt\" -d \"D:\\TREE\"", PROG_DEFAULT),
              0u);
    EXPECT_EQ(Contents(driveD() / "FLAT" / "b.txt"), "bravo\n");
    EXPECT_EQ(Contents(driveD() / "TREE" / "SRC" / "a[1].txt"), "bracket\n");
    // "[1]" named the member itself, not a pattern that also matches a1.txt.
    EXPECT_FALSE(fs::exists(driveD() / "TREE" / "SRC" / "a1.txt"));
}

TEST_F(ArchiverTest, MemberGoesToStandardOutputByteForByte) {
    std::string bytes("line\r\nlf\nnul\0end", 16);
    Write(driveC() / "SRC" / "bin.dat", bytes);
    MakeTree();
    {
        RedirectedHandle output(1, "C:\\bvtemp.dat", RedirectedHandle::Direction::kOutputTo);
        EXPECT_EQ(Run("UNZIP.EXE", "-p \"D:\\TREE.zip\" \"SRC/bin.dat\"", PROG_DEFAULT), 0u);
    }
    EXPECT_EQ(Contents(driveC() / "bvtemp.dat"), bytes);
}

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

TEST_F(ArchiverTest, ListingsHaveTheColumnLayoutWithCrLfLines) {
    MakeTree();
    {
        RedirectedHandle output(1, "C:\\ziptemp", RedirectedHandle::Direction::kOutputTo);
        EXPECT_EQ(Run("UNZIP.EXE", " -vq \"D:\\TREE.zip\"", PROG_DEFAULT), 0u);
    }
    std::vector<std::string> quiet = CrLfLines(Contents(driveC() / "ziptemp"));
    ASSERT_GE(quiet.size(), 4u);
    EXPECT_TRUE(quiet[0].ends_with("Name")) << quiet[0];
    EXPECT_EQ(quiet[1].find_first_not_of(" -"), std::string::npos) << quiet[1];
    size_t nameColumn = quiet[0].size() - 4;
    std::vector<std::string> names;
    for (size_t i = 2; i < quiet.size() && quiet[i][1] != '-'; ++i) {
        names.push_back(quiet[i].substr(nameColumn));
    }
    EXPECT_TRUE(std::find(names.begin(), names.end(), "SRC/sp ace.txt") != names.end());
    EXPECT_EQ(names.size(), Members(driveD() / "TREE.zip").size());

    {
        RedirectedHandle output(1, "C:\\ziptemp", RedirectedHandle::Direction::kOutputTo);
        EXPECT_EQ(Run("UNZIP.EXE", " -v \"D:\\TREE.zip\"", PROG_DEFAULT), 0u);
    }
    std::vector<std::string> verbose = CrLfLines(Contents(driveC() / "ziptemp"));
    ASSERT_GE(verbose.size(), 3u);
    EXPECT_TRUE(verbose[0].starts_with("Archive:")) << verbose[0];
    EXPECT_TRUE(std::find(verbose.begin(), verbose.end(), quiet[0]) != verbose.end());
}

TEST_F(ArchiverTest, TestSessionChecksTheArchive) {
    MakeTree();
    STARTDATA data{};
    data.Length = sizeof data;
    data.Related = SSF_RELATED_CHILD;
    data.PgmName = const_cast<PSZ>("UNZIP.EXE");
    std::string inputs = "-tM \"D:\\TREE.zip\"";
    data.PgmInputs = reinterpret_cast<PBYTE>(inputs.data());
    data.SessionType = SSF_TYPE_WINDOWABLEVIO;
    data.PgmControl = SSF_CONTROL_NOAUTOCLOSE;
    ULONG session = 0;
    PID pid = 0;
    {
        RedirectedHandle output(1, "C:\\tested", RedirectedHandle::Direction::kOutputTo);
        ASSERT_EQ(DosStartSession(&data, &session, &pid), NO_ERROR);
    }
    EXPECT_EQ(WaitForEnd(session), 0u);
    EXPECT_NE(Contents(driveC() / "tested").find("No errors detected"), std::string::npos);
}

TEST_F(ArchiverTest, StandInsTakeHostPathsWhenStartedByHand) {
    fs::path zip = shl::CompatDirectory() / "zip.exe";
    OutputOf({zip.string(), "-j", (driveD() / "HAND.zip").string(),
              (driveC() / "SRC" / "sp ace.txt").string()});
    EXPECT_EQ(Members(driveD() / "HAND.zip"), std::set<std::string>{"sp ace.txt"});
    fs::path unzip = shl::CompatDirectory() / "unzip.exe";
    EXPECT_EQ(OutputOf({unzip.string(), "-p", "D:\\HAND.zip", "sp ace.txt"}), "space\n");
}

TEST_F(ArchiverTest, MissingArchiverGivesNoStart) {
    PROGDETAILS details = Details("C:\\TOOLS\\ZIP.EXE", PROG_WINDOWABLEVIO);
    EXPECT_EQ(WinStartApp(0x4711, &details, " -vq \"D:\\X.ZIP\"", nullptr, SAF_STARTCHILDAPP),
              NULLHANDLE);
}

}  // namespace
}  // namespace shltest
