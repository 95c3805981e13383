// Where the stand-ins are found from the executable that looks for them: a
// build tree, an installed tree, and the stand-ins themselves.
#include <gtest/gtest.h>

#include "shl/program_resolver.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(CompatDirectory, FoundRelativeToTheExecutable) {
    testsupport::TempDir temp;
    temp.WriteFile("build/app/brevanto");
    temp.MakeDir("build/app/compat");
    temp.WriteFile("prefix/bin/brevanto");
    temp.WriteFile("prefix/lib/brevanto/brevanto_compat");
    temp.WriteFile("elsewhere/bin/brevanto");
    const fs::path& root = temp.path();
    struct Case {
        fs::path executable;
        std::optional<fs::path> expected;
    };
    const Case cases[] = {
        {root / "build/app/brevanto", root / "build/app/compat"},
        {root / "prefix/bin/brevanto", root / "prefix/lib/brevanto"},
        {root / "prefix/lib/brevanto/brevanto_compat", root / "prefix/lib/brevanto"},
        {root / "elsewhere/bin/brevanto", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shl::CompatDirectoryOf(c.executable), c.expected) << c.executable;
}

}  // namespace
