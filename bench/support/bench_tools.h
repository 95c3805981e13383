// What the benchmarks share: timing, the best of several rounds, running a
// host tool, making test files and printing a ratio against the host tool.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench {

double Seconds(const std::function<void()>& work);

// The best of several rounds; prepare runs untimed before each.
double Best(int rounds, const std::function<void()>& prepare, const std::function<void()>& work);

// Runs a host program with its output discarded and waits for it.
void Run(std::vector<std::string> args);

// A file of `size` bytes, no two MiB blocks alike.
void MakeFile(const std::filesystem::path& path, size_t size);

// One line: our time, the host tool's, their ratio and the target.
void Report(const char* what, double ours, const char* theirsName, double theirs, double target);

}  // namespace bench
