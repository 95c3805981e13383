// DosEditName at level 1.
#include <os2.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string EditName(const char* source, const char* edit) {
    BYTE target[CCHMAXPATH];
    const APIRET rc = DosEditName(1, source, edit, target, sizeof target);
    return rc == NO_ERROR ? reinterpret_cast<char*>(target) : "error " + std::to_string(rc);
}

}  // namespace

TEST(DosEditName, FollowsTheWildcardEditingRules) {
    struct Case {
        const char* source;
        const char* edit;
        const char* result;
    } cases[] = {
        {"LETTER.TXT", "*.BAK", "LETTER.BAK"},
        {"file.txt", "*E.TMP", "filE.TMP"},
        {"README.TXT", "*", "README.TXT"},
        {"README.TXT", "*.*", "README.TXT"},
        {"README", "*.*", "README"},
        {"FOO.TXT", "BAR.*", "BAR.TXT"},
        {"FOO.TXT", "?.*", "F.TXT"},
        {"ABCDEF.TXT", "??X*", "ABXDEF.TXT"},
        {"A.B", "???.?", "A.B"},
        {"A.B", "?X?.?", "AX.B"},
        {"name.tar.gz", "*.*.ZIP", "name.tar.ZIP"},
        {"name.tar.gz", "*.OLD", "name.OLD"},
        {"letter.txt", "NEW", "NEW"},
        {"letter.txt", "*.", "letter"},
        {"\xC3\xA9t\xC3\xA9.txt", "?X*", "\xC3\xA9X\xC3\xA9.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditName(c.source, c.edit), c.result) << c.source << " + " << c.edit;
}

TEST(DosEditName, RefusesBadArguments) {
    BYTE small[4];
    EXPECT_EQ(DosEditName(1, "LONGNAME.TXT", "*", small, sizeof small), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(DosEditName(0, "A", "*", small, sizeof small), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(EditName("abc", "."), "error " + std::to_string(ERROR_INVALID_NAME));
}
