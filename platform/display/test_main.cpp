// main() for tests of windows: Qt on the process main thread (offscreen unless
// the environment names a platform), the tests on the application thread, a
// private runtime directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "display/program_entry.h"

namespace {

std::string MakePrivateRuntimeDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bv-test-runtime-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return std::string();
    }
    return pattern;  // mkdtemp makes it 0700
}

int RunTests(int, char**) {
    return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("BREVANTO_NO_TERMINAL", "1", 0);
    std::string runtimeDir = MakePrivateRuntimeDir();
    if (!runtimeDir.empty()) {
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    }
    int result = display::PmRunProgram(argc, argv, RunTests);
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir, ignored);
    return result;
}
