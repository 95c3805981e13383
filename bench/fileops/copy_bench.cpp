// The file operation engines against the host's own tools on the same data,
// in one run:
//  (a) a tree of small files copied by CopyTree against "cp -a",
//  (b) one big file copied by DosCopy, as a copy run does, against "cp",
//  (c) MeasureTree against "du -sb",
//  (d) EmptyTree against "rm -rf",
//  (e) a move of the big file within one file system against "mv",
//  (f) a durable move of the small files to another file system (a tmpfs
//      mounted for it, as root) against "mv".
// Usage: bench_copy [--dir DIR] [--files N] [--dirs D] [--big-mib M] [--quick]
//                   [--cases LETTERS]   (for example "cd": only those cases)
#include <os2.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dos/drive_map.h"
#include "fileops/copy_tree.h"
#include "fileops/empty_tree.h"
#include "fileops/file_mover.h"
#include "fileops/tree_size.h"
#include "fileops/tree_walk.h"
#include "panels/directory_search.h"
#include "support/bench_tools.h"

namespace {

namespace fs = std::filesystem;
using bench::Best;
using bench::Report;
using bench::Run;

struct Options {
    std::string dir;
    int files = 20000;
    int directories = 200;
    int bigMib = 1024;
    int rounds = 3;
    std::string cases = "abcdef";

    bool Runs(char letter) const { return cases.find(letter) != std::string::npos; }
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dir" && hasValue)
            o.dir = argv[++i];
        else if (arg == "--files" && hasValue)
            o.files = std::atoi(argv[++i]);
        else if (arg == "--dirs" && hasValue)
            o.directories = std::atoi(argv[++i]);
        else if (arg == "--big-mib" && hasValue)
            o.bigMib = std::atoi(argv[++i]);
        else if (arg == "--cases" && hasValue)
            o.cases = argv[++i];
        else if (arg == "--quick")
            o.files = 2000, o.directories = 20, o.bigMib = 64;
        else {
            std::fprintf(stderr,
                         "usage: bench_copy [--dir DIR] [--files N] [--dirs D] [--big-mib M] "
                         "[--quick] [--cases LETTERS]\n");
            std::exit(2);
        }
    }
    return o;
}

void MakeTree(const fs::path& tree, const Options& o) {
    for (int d = 0; d < o.directories; ++d) {
        const fs::path directory = tree / ("dir" + std::to_string(d));
        fs::create_directories(directory);
        for (int f = d; f < o.files; f += o.directories)
            bench::MakeFile(directory / ("file" + std::to_string(f) + ".dat"), 4096);
    }
}

// C: is the work directory, E: the tmpfs when there is one.
void MapDrives(const fs::path& root, const fs::path& otherFileSystem) {
    std::string drives = "C=" + root.string();
    if (!otherFileSystem.empty())
        drives += ";E=" + otherFileSystem.string();
    setenv("BREVANTO_DRIVES", drives.c_str(), 1);
    dos::ReloadDriveMap();
}

void BenchTreeCopy(const Options& o, const fs::path& root) {
    const fs::path copy = root / "copy";
    auto clear = [&] { fs::remove_all(copy); };
    const double cp = Best(o.rounds, clear, [&] {
        Run({"cp", "-a", (root / "tree").string(), copy.string()});
    });
    const double ours = Best(o.rounds, clear, [&] {
        if (CopyTree(3, "\\tree", "C:\\copy", NULLHANDLE, nullptr) != TreeCopyResult::kCopied)
            std::fprintf(stderr, "CopyTree failed\n");
    });
    std::printf("(a) tree of %d files of 4 KiB in %d directories\n", o.files, o.directories);
    Report("    CopyTree", ours, "cp -a", cp, 1.2);
    clear();
}

void BenchBigCopy(const Options& o, const fs::path& root) {
    const fs::path target = root / "big.copy";
    auto clear = [&] { fs::remove(target); };
    const double cp = Best(o.rounds, clear, [&] {
        Run({"cp", (root / "big.bin").string(), target.string()});
    });
    const double ours = Best(o.rounds, clear, [&] {
        if (DosCopy("C:\\big.bin", "C:\\big.copy", 0) != NO_ERROR)
            std::fprintf(stderr, "DosCopy failed\n");
    });
    std::printf("(b) one file of %d MiB\n", o.bigMib);
    Report("    DosCopy", ours, "cp", cp, 1.05);
    clear();
}

void BenchTreeSize(const Options& o, const fs::path& root) {
    const double du = Best(
        o.rounds, [] {},
        [&] {
            Run({"du", "-sb", (root / "tree").string()});
        });
    const double ours = Best(
        o.rounds, [] {}, [&] { MeasureTree("C:\\tree"); });
    std::printf("(c) size of the tree\n");
    Report("    MeasureTree", ours, "du -sb", du, 1.2);
}

void BenchEmptyTree(const Options& o, const fs::path& root) {
    const fs::path copy = root / "copy";
    auto makeCopy = [&] {
        fs::remove_all(copy);
        Run({"cp", "-a", (root / "tree").string(), copy.string()});
    };
    const double rm = Best(o.rounds, makeCopy, [&] { Run({"rm", "-rf", copy.string()}); });
    const double ours = Best(o.rounds, makeCopy, [&] {
        if (EmptyTree("C:\\copy") != NO_ERROR)
            std::fprintf(stderr, "EmptyTree failed\n");
    });
    std::printf("(d) emptying a copy of the tree\n");
    Report("    EmptyTree", ours, "rm -rf", rm, 1.3);
    fs::remove_all(copy);
}

void BenchMoveWithinFileSystem(const Options& o, const fs::path& root) {
    fs::create_directories(root / "elsewhere");
    auto back = [&] {
        if (fs::exists(root / "elsewhere/big.bin"))
            fs::rename(root / "elsewhere/big.bin", root / "big.bin");
    };
    const double mv = Best(o.rounds, back, [&] {
        Run({"mv", (root / "big.bin").string(), (root / "elsewhere").string()});
    });
    const double ours = Best(o.rounds, back, [&] {
        FileMover mover("C:\\elsewhere");
        FileMover::How how;
        if (mover.Move("C:\\big.bin", "C:\\elsewhere\\big.bin", false, nullptr, how) != NO_ERROR)
            std::fprintf(stderr, "move failed\n");
    });
    back();
    std::printf("(e) move of the %d MiB file within one file system\n", o.bigMib);
    Report("    FileMover (rename)", ours, "mv", mv, 1.5);
}

// Every file of the first directory level moved, one after the other, as a
// move run of many marked files does.
void MoveDirectoryFiles(const std::string& from, const std::string& to) {
    DirectorySearch search;
    std::vector<TreeEntry> entries;
    FileMover mover(to);
    ListDirectory(from, search, entries);
    for (const TreeEntry& entry : entries) {
        FileMover::How how;
        if (mover.Move(JoinPath(from, entry.name), JoinPath(to, entry.name), false, nullptr, how) !=
            NO_ERROR)
            std::fprintf(stderr, "move failed\n");
        if (mover.BatchFull())
            mover.Flush([](PRECORDCORE) {});
    }
    mover.Flush([](PRECORDCORE) {});
}

void BenchDurableMoveAcross(const Options& o, const fs::path& root, const fs::path& tmpfs) {
    const fs::path flat = tmpfs / "flat", target = root / "arrived";
    auto prepare = [&] {
        fs::remove_all(flat);
        fs::remove_all(target);
        fs::create_directories(flat);
        fs::create_directories(target);
        for (int f = 0; f < o.files; ++f)
            bench::MakeFile(flat / ("file" + std::to_string(f) + ".dat"), 4096);
    };
    const double mv = Best(o.rounds, prepare, [&] {
        std::vector<std::string> args{"mv", "-t", target.string()};
        for (const auto& entry : fs::directory_iterator(flat))
            args.push_back(entry.path().string());
        Run(args);
    });
    const double ours =
        Best(o.rounds, prepare, [&] { MoveDirectoryFiles("E:\\flat", "C:\\arrived"); });
    std::printf("(f) durable move of %d files of 4 KiB from a tmpfs to the disk\n", o.files);
    Report("    FileMover (copy, flush, delete)", ours, "mv", mv, 2.0);
    fs::remove_all(flat);
    fs::remove_all(target);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = ParseOptions(argc, argv);
    const fs::path base = o.dir.empty() ? fs::temp_directory_path() : fs::path(o.dir);
    const fs::path root = base / ("bench-copy-" + std::to_string(getpid()));
    const fs::path tmpfs = base / ("bench-copy-tmpfs-" + std::to_string(getpid()));
    fs::create_directories(root);
    fs::create_directories(tmpfs);
    const bool mounted = mount("tmpfs", tmpfs.c_str(), "tmpfs", 0, "size=512m") == 0;
    MapDrives(root, mounted ? tmpfs : fs::path());

    MakeTree(root / "tree", o);
    if (o.Runs('b') || o.Runs('e'))
        bench::MakeFile(root / "big.bin", static_cast<size_t>(o.bigMib) << 20);
    if (o.Runs('a'))
        BenchTreeCopy(o, root);
    if (o.Runs('b'))
        BenchBigCopy(o, root);
    if (o.Runs('c'))
        BenchTreeSize(o, root);
    if (o.Runs('d'))
        BenchEmptyTree(o, root);
    if (o.Runs('e'))
        BenchMoveWithinFileSystem(o, root);
    if (o.Runs('f') && mounted)
        BenchDurableMoveAcross(o, root, tmpfs);
    else if (o.Runs('f'))
        std::printf("(f) skipped: mounting a tmpfs is refused here\n");

    fs::remove_all(root);
    if (mounted)
        umount2(tmpfs.c_str(), MNT_DETACH);
    fs::remove(tmpfs);
    return 0;
}
