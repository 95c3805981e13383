// The viewer table's byte layout, entry count rule and edits.
#include "state/viewer_table.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerTableDefaults, AreTheBuiltInBytes) {
    std::string extensions = ViewerTable::DefaultExtensionColumn();
    std::string programs = ViewerTable::DefaultProgramColumn();
    ASSERT_EQ(extensions.size(), 91u);
    ASSERT_EQ(programs.size(), 663u);
    EXPECT_EQ(extensions.substr(0, 7), std::string("<none>\0", 7));
    EXPECT_EQ(extensions.substr(7, 7), std::string("DOC\0   ", 7));
    EXPECT_EQ(extensions.substr(84, 7), std::string("SND\0   ", 7));
    EXPECT_EQ(programs.substr(0, 6), std::string("<epm>\0", 6));
    EXPECT_EQ(programs.substr(6, 45), std::string(45, ' '));
    EXPECT_EQ(programs.substr(2 * 51, 13), std::string("ICONEDIT.EXE\0", 13));

    const char* expected[13][2] = {{"<none>", "<epm>"}, {"DOC", "<epm>"},  {"ICO", "ICONEDIT.EXE"},
                                   {"GIF", "IB.EXE"},   {"BMP", "IB.EXE"}, {"PCX", "IB.EXE"},
                                   {"TIF", "IB.EXE"},   {"AVI", "VB.EXE"}, {"WAV", "AB.EXE"},
                                   {"JPG", "IB.EXE"},   {"MPG", "VB.EXE"}, {"INF", "VIEW.EXE"},
                                   {"SND", "AB.EXE"}};
    ViewerTable table = ViewerTable::Defaults();
    ASSERT_EQ(table.count(), 13u);
    for (ULONG i = 0; i < 13; ++i) {
        EXPECT_EQ(table.Extension(i), expected[i][0]);
        EXPECT_EQ(table.Program(i), expected[i][1]);
    }
}

TEST(ViewerTableStored, CountIsTheExtensionSizeDividedBySeven) {
    struct Case {
        size_t extensionBytes;
        size_t programBytes;
        ULONG count;
        size_t savedExtensionBytes;
        size_t savedProgramBytes;
    };
    const std::vector<Case> cases = {
        {91, 663, 13, 92, 664}, {92, 664, 13, 92, 664}, {97, 663, 13, 92, 664},
        {98, 0, 14, 99, 715},   {6, 51, 0, 1, 1},       {7, 10, 1, 8, 52},
    };
    for (const auto& c : cases) {
        ViewerTable table = ViewerTable::FromStored(std::string(c.extensionBytes, 'x'),
                                                    std::string(c.programBytes, 'y'));
        EXPECT_EQ(table.count(), c.count) << c.extensionBytes;
        EXPECT_EQ(table.extensionColumnSize(), c.extensionBytes);
        EXPECT_EQ(table.ExtensionColumnForSave().size(), c.savedExtensionBytes);
        EXPECT_EQ(table.ProgramColumnForSave().size(), c.savedProgramBytes);
    }
}

TEST(ViewerTableStored, EntriesPastAShortProgramColumnAreEmpty) {
    std::string extensions = std::string("<none>\0TXT\0   DOC\0   ", 21);
    ViewerTable table = ViewerTable::FromStored(extensions, std::string("E.EXE\0", 6));
    EXPECT_EQ(table.Program(0), "E.EXE");
    EXPECT_EQ(table.Program(1), "");
    EXPECT_EQ(table.Program(2), "");
    EXPECT_EQ(table.Program(3), "") << "past the table";
}

TEST(ViewerTableStored, EntriesWithoutZeroStopAtTheirOwnEnd) {
    ViewerTable table =
        ViewerTable::FromStored("ABCDEFGHIJKLMN", std::string(51, 'P') + std::string(51, 'Q'));
    EXPECT_EQ(table.Extension(0), "ABCDEFG");
    EXPECT_EQ(table.Extension(1), "HIJKLMN");
    EXPECT_EQ(table.Program(0), std::string(51, 'P'));
}

TEST(ViewerTableMigration, OldEntriesBeginTheNewOnes) {
    std::string old = std::string("E.EXE\0\0\0\0\0\0\0\0", 13) + "ABCDEFGHIJKLM" + "x";
    std::string column = ViewerTable::MigrateOldProgramColumn(old);
    ASSERT_EQ(column.size(), 2u * 51 + 1);
    EXPECT_EQ(column.substr(0, 13), old.substr(0, 13));
    EXPECT_EQ(column.substr(51, 13), "ABCDEFGHIJKLM");
    EXPECT_EQ(column.substr(64, 38), std::string(38, '\0'));
}

TEST(ViewerTableEdits, AppendSetAndRemoveKeepBothColumnsParallel) {
    ViewerTable table = ViewerTable::FromStored(std::string(92, '\0'), "");
    ULONG added = table.Append("longextension");
    EXPECT_EQ(added, 13u);
    EXPECT_EQ(table.count(), 14u);
    EXPECT_EQ(table.extensionColumnSize(), 98u) << "the odd tail byte is dropped";
    EXPECT_EQ(table.Extension(13), "longex");
    EXPECT_EQ(table.Program(13), "");
    table.SetProgram(13, std::string(60, 'p'));
    EXPECT_EQ(table.Program(13), std::string(50, 'p'));

    table = ViewerTable::Defaults();
    table.Remove(2);
    EXPECT_EQ(table.count(), 12u);
    EXPECT_EQ(table.Extension(2), "GIF");
    EXPECT_EQ(table.Program(2), "IB.EXE");
    EXPECT_EQ(table.Extension(11), "SND");
    EXPECT_EQ(table.Program(11), "AB.EXE");
    EXPECT_EQ(table.ProgramColumnForSave().size(), 12u * 51 + 1);
    table.Remove(12);
    EXPECT_EQ(table.count(), 12u) << "removing past the end changes nothing";
}

}  // namespace
