// A temporary directory that removes itself, for tests that need real files.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Creates a file (and its parent folders) below the directory.
    std::filesystem::path WriteFile(const std::string& relative, const std::string& content = "") const;
    std::filesystem::path MakeDir(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& file);

}  // namespace testsupport
