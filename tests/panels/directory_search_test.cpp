// Reading directories in batches: batch sizes, the end of a search, and
// batches that the buffer cuts short.
#include "panels/directory_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "temp_drives.h"

namespace {

using testsupport::TempDrives;

constexpr ULONG kAllEntries = FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM;

struct SearchResult {
    std::vector<ULONG> batchSizes;
    std::vector<std::string> names;
};

SearchResult Search(const std::string& pattern, HDIR handle = HDIR_SYSTEM) {
    DirectorySearch search;
    SearchResult result;
    search.Run(pattern.c_str(), handle, kAllEntries, [&](const SearchBatch& batch) {
        result.batchSizes.push_back(batch.Count());
        batch.ForEach([&](const FILEFINDBUF3& entry) { result.names.push_back(entry.achName); });
    });
    return result;
}

void MakeFiles(const std::filesystem::path& directory, int count, size_t nameLength = 8) {
    std::filesystem::create_directories(directory);
    for (int i = 0; i < count; ++i) {
        std::string name = std::to_string(i);
        name.insert(0, nameLength > name.size() ? nameLength - name.size() : 0, 'F');
        std::ofstream(directory / name);
    }
}

class DirectorySearchTest : public ::testing::Test {
  protected:
    void SetUp() override { DosSetDefaultDisk(3); }
    TempDrives drives_{{{'C', ""}}};
};

TEST_F(DirectorySearchTest, BatchesOfAHundredUntilAShortOne) {
    MakeFiles(drives_.Root('C'), 250);
    MakeFiles(drives_.Root('C') / "SUB", 250);

    SearchResult root = Search("\\*.*");
    EXPECT_EQ(root.batchSizes, (std::vector<ULONG>{100, 100, 51})) << "250 files and SUB";
    EXPECT_EQ(std::count(root.names.begin(), root.names.end(), ".."), 0);

    SearchResult sub = Search("\\SUB\\*.*", HDIR_CREATE);
    EXPECT_EQ(sub.batchSizes, (std::vector<ULONG>{100, 100, 52}));
    ASSERT_GE(sub.names.size(), 2u);
    EXPECT_EQ(sub.names[0], ".");
    EXPECT_EQ(sub.names[1], "..");
}

TEST_F(DirectorySearchTest, ExactlyAHundredEndsWithAFailedNext) {
    MakeFiles(drives_.Root('C'), 100);
    SearchResult result = Search("\\*.*");
    EXPECT_EQ(result.batchSizes, (std::vector<ULONG>{100}));
    EXPECT_EQ(result.names.size(), 100u);
}

TEST_F(DirectorySearchTest, LongNamesThatFillTheBufferEarlyAreAllRead) {
    // About 96 entries of 250-byte names fit in one buffer: the batch comes
    // back short although more entries follow.
    MakeFiles(drives_.Root('C'), 150, 250);
    SearchResult result = Search("\\*.*");
    ASSERT_GE(result.batchSizes.size(), 2u);
    EXPECT_LT(result.batchSizes[0], DirectorySearch::kEntriesPerBatch);
    EXPECT_EQ(result.names.size(), 150u);
}

TEST_F(DirectorySearchTest, TenThousandEntries) {
    MakeFiles(drives_.Root('C'), 10000);
    SearchResult result = Search("\\*.*");
    EXPECT_EQ(result.names.size(), 10000u);
    EXPECT_EQ(result.batchSizes.size(), 100u) << "the next call after the last full batch fails";
}

TEST_F(DirectorySearchTest, MissingDirectoryAddsNothing) {
    DirectorySearch search;
    int batches = 0;
    APIRET rc =
        search.Run("\\GONE\\*.*", HDIR_SYSTEM, kAllEntries, [&](const SearchBatch&) { ++batches; });
    EXPECT_NE(rc, NO_ERROR);
    EXPECT_EQ(batches, 0);
}

}  // namespace
