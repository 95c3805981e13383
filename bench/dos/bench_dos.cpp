// Compares the DOS layer with the host's own tools on the same data:
//  (a) a directory search over many entries against "ls -l" and the
//      getdents64 + fstatat floor,
//  (b) DosCopy of one big file against "cp",
//  (c) many small files copied one DosCopy at a time against "cp -a".
// Usage: bench_dos [--dir DIR] [--entries N] [--big-mib M] [--files K] [--quick]
#include <os2.h>

#include "dos/drive_map.h"
#include "support/bench_tools.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Best;
using bench::MakeFile;
using bench::Report;
using bench::Run;

struct Options {
    std::string dir;
    int entries = 100000;
    int bigMib = 1024;
    int files = 20000;
    int rounds = 3;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dir" && hasValue)
            o.dir = argv[++i];
        else if (arg == "--entries" && hasValue)
            o.entries = std::atoi(argv[++i]);
        else if (arg == "--big-mib" && hasValue)
            o.bigMib = std::atoi(argv[++i]);
        else if (arg == "--files" && hasValue)
            o.files = std::atoi(argv[++i]);
        else if (arg == "--quick")
            o.entries = 10000, o.bigMib = 64, o.files = 2000;
        else {
            std::fprintf(
                stderr,
                "usage: bench_dos [--dir DIR] [--entries N] [--big-mib M] [--files K] [--quick]\n");
            std::exit(2);
        }
    }
    return o;
}

size_t SearchWithDos(const std::string& spec) {
    alignas(8) static char buffer[28600];
    HDIR dir = HDIR_SYSTEM;
    ULONG count = 100;
    size_t total = 0;
    APIRET rc = DosFindFirst(spec.c_str(), &dir, 0x37, buffer, sizeof buffer, &count, FIL_STANDARD);
    while (rc == NO_ERROR) {
        total += count;
        if (count < 100)
            break;
        count = 100;
        rc = DosFindNext(dir, buffer, sizeof buffer, &count);
    }
    DosFindClose(dir);
    return total;
}

struct LinuxDirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

size_t SearchFloor(const fs::path& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    alignas(8) char buffer[32768];
    size_t total = 0;
    struct stat st;
    for (;;) {
        const long n = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (long off = 0; off < n;) {
            auto* d = reinterpret_cast<LinuxDirent64*>(buffer + off);
            fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW);
            ++total;
            off += d->d_reclen;
        }
    }
    close(fd);
    return total;
}

std::string Os2(const fs::path& root, const fs::path& path) {
    std::string rel = fs::relative(path, root).string();
    std::replace(rel.begin(), rel.end(), '/', '\\');
    return "C:\\" + rel;
}

void BenchSearch(const Options& o, const fs::path& root) {
    const fs::path dir = root / "many";
    fs::create_directories(dir);
    for (int i = 0; i < o.entries; ++i)
        close(
            open((dir / ("entry" + std::to_string(i) + ".dat")).c_str(), O_CREAT | O_WRONLY, 0644));
    const std::string spec = Os2(root, dir) + "\\*.*";
    SearchWithDos(spec);  // warm the caches for everyone
    const double ours = Best(
        o.rounds, [] {}, [&] { SearchWithDos(spec); });
    const double ls = Best(
        o.rounds, [] {},
        [&] {
            Run({"ls", "-l", "--color=never", dir.string()});
        });
    const double floor = Best(
        o.rounds, [] {}, [&] { SearchFloor(dir); });
    std::printf("(a) search of %d entries (%zu found)\n", o.entries, SearchWithDos(spec));
    Report("    DosFindFirst/DosFindNext", ours, "ls -l", ls, 1.3);
    std::printf("    getdents64+fstatat floor %8.3f s   (ours / floor %.2f)\n", floor,
                ours / floor);
    fs::remove_all(dir);
}

void BenchBigCopy(const Options& o, const fs::path& root) {
    const fs::path source = root / "big.bin", target = root / "big.copy";
    MakeFile(source, static_cast<size_t>(o.bigMib) << 20);
    auto clear = [&] { fs::remove(target); };
    const std::string from = Os2(root, source), to = Os2(root, target);
    const double cp = Best(o.rounds, clear, [&] { Run({"cp", source.string(), target.string()}); });
    const double ours = Best(o.rounds, clear, [&] {
        if (DosCopy(from.c_str(), to.c_str(), 0) != NO_ERROR)
            std::fprintf(stderr, "DosCopy failed\n");
    });
    std::printf("(b) copy of one %d MiB file\n", o.bigMib);
    Report("    DosCopy", ours, "cp", cp, 1.1);
    fs::remove(source);
    clear();
}

void CopyTreeWithDos(const std::string& from, const std::string& to) {
    alignas(8) static char buffer[28600];
    DosCreateDir(to.c_str(), nullptr);
    HDIR dir = HDIR_SYSTEM;
    ULONG count = 100;
    APIRET rc = DosFindFirst((from + "\\*.*").c_str(), &dir, 0x27, buffer, sizeof buffer, &count,
                             FIL_STANDARD);
    std::string source = from + "\\", target = to + "\\";
    const size_t sourceBase = source.size(), targetBase = target.size();
    while (rc == NO_ERROR) {
        auto* e = reinterpret_cast<FILEFINDBUF3*>(buffer);
        for (ULONG i = 0; i < count; ++i) {
            source.resize(sourceBase);
            target.resize(targetBase);
            source.append(e->achName);
            target.append(e->achName);
            if (DosCopy(source.c_str(), target.c_str(), 0) != NO_ERROR)
                std::fprintf(stderr, "DosCopy failed\n");
            e = reinterpret_cast<FILEFINDBUF3*>(reinterpret_cast<char*>(e) + e->oNextEntryOffset);
        }
        if (count < 100)
            break;
        count = 100;
        rc = DosFindNext(dir, buffer, sizeof buffer, &count);
    }
    DosFindClose(dir);
}

void BenchSmallFiles(const Options& o, const fs::path& root) {
    const fs::path tree = root / "tree", copy = root / "tree.copy";
    fs::create_directories(tree);
    for (int i = 0; i < o.files; ++i)
        MakeFile(tree / ("small" + std::to_string(i) + ".txt"), 4096);
    auto clear = [&] { fs::remove_all(copy); };
    const double cp = Best(o.rounds, clear, [&] {
        Run({"cp", "-a", tree.string(), copy.string()});
    });
    const std::string from = Os2(root, tree), to = Os2(root, copy);
    const double ours = Best(o.rounds, clear, [&] { CopyTreeWithDos(from, to); });
    std::printf("(c) copy of %d files of 4 KiB\n", o.files);
    Report("    DosCopy one at a time", ours, "cp -a", cp, 1.5);
    clear();
    fs::remove_all(tree);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = ParseOptions(argc, argv);
    std::string base = o.dir.empty() ? "/tmp/bench-dos-XXXXXX" : o.dir + "/bench-dos-XXXXXX";
    if (!mkdtemp(base.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = fs::canonical(base);
    setenv("BREVANTO_DRIVES", ("C=" + root.string()).c_str(), 1);
    dos::ReloadDriveMap();
    std::printf("data in %s, best of %d rounds, warm caches\n", root.c_str(), o.rounds);
    BenchSearch(o, root);
    BenchBigCopy(o, root);
    BenchSmallFiles(o, root);
    fs::remove_all(root);
    return 0;
}
