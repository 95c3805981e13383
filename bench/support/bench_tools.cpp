#include "support/bench_tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace bench {

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of several rounds; prepare runs untimed before each.
double Best(int rounds, const std::function<void()>& prepare, const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        best = std::min(best, Seconds(work));
    }
    return best;
}

void Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status;
    waitpid(pid, &status, 0);
}

void MakeFile(const std::filesystem::path& path, size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> block(std::min<size_t>(size, 1 << 20));
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 131 + 7);
    for (size_t done = 0; done < size;) {
        const size_t n = std::min(block.size(), size - done);
        block[0] = static_cast<char>(done >> 20);  // no two blocks alike
        if (write(fd, block.data(), n) != static_cast<ssize_t>(n)) {
            std::perror("write");
            std::exit(1);
        }
        done += n;
    }
    close(fd);
}

void Report(const char* what, double ours, const char* theirsName, double theirs, double target) {
    const double ratio = ours / theirs;
    std::printf("%-34s %8.3f s   %-14s %8.3f s   ratio %5.2f  (target <= %.2f) %s\n", what, ours,
                theirsName, theirs, ratio, target, ratio <= target ? "ok" : "MISSED");
}

}  // namespace bench
