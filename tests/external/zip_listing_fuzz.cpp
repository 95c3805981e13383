// A random-mutation driver for the two listing parsers, run by hand (not a
// test): it mutates real listings of the unarchiver for the given number of
// seconds and checks what the parsers promise. Build it with the sanitizers;
// any fault ends the run with the sanitizer's report.
//
//   zip_listing_fuzz [seconds] [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "external/zip_listing_parser.h"

namespace {

// The seed listing has a header, an underline, and four members: a name with a blank, two names
// differing only in case, and a directory. A two-line footer follows. All lines end in CR LF.
const char* const kQuietListing =
    " Length   Method    Size  Cmpr    Date    Time   CRC-32   Name\r\n"
    "--------  ------  ------- ---- ---------- ----- --------  ----\r\n"
    "      12  Stored       12   0% 2026-12-14 14:41 af083b2d  a b.txt\r\n"
    "       1  Stored        1   0% 2026-12-14 14:41 8cdc1683  README\r\n"
    "       1  Stored        1   0% 2026-12-14 14:41 fbdb2615  readme\r\n"
    "       0  Stored        0   0% 2026-12-14 14:41 00000000  DOC/\r\n"
    "--------          -------  ---                            -------\r\n"
    "      14               14   0%                            4 files\r\n";

// The same members in the verbose form. It adds an "Archive:" line and archive comment lines
// before the header, plus comment lines after members.
const char* const kVerboseListing =
    "Archive:  C:/t.zip\r\n"
    "arch comment\r\n"
    "line2\r\n"
    " Length   Method    Size  Cmpr    Date    Time   CRC-32   Name\r\n"
    "--------  ------  ------- ---- ---------- ----- --------  ----\r\n"
    "      12  Stored       12   0% 2026-12-14 14:41 af083b2d  a b.txt\r\n"
    "first comment\r\n"
    "second comment\r\n"
    "       1  Stored        1   0% 2026-12-14 14:41 8cdc1683  README\r\n"
    "       1  Stored        1   0% 2026-12-14 14:41 fbdb2615  readme\r\n"
    "       0  Stored        0   0% 2026-12-14 14:41 00000000  DOC/\r\n"
    "last comment\r\n"
    "--------          -------  ---                            -------\r\n"
    "      14               14   0%                            4 files\r\n";

// Bytes the listing format gives meaning to, such as line ends, the underline dash, blanks and the
// percent sign, together with NUL and bytes above 127.
const char kInteresting[] = {'\r', '\n', '-', ' ', '%', '\0', 'N', 'a', '\x80', '\xff'};

class Mutator {
  public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string Mutate(std::string text) {
        // Each input gets between 1 and 8 mutations, so most stay close enough to a listing to get
        // past the header checks.
        int steps = 1 + Below(8);
        for (int step = 0; step < steps; ++step)
            MutateOnce(text);
        return text;
    }

  private:
    // A bound of 0 yields 0 instead of a division by zero.
    size_t Below(size_t bound) { return bound == 0 ? 0 : random_() % bound; }

    // Half the time a byte from kInteresting, otherwise any of the 256 values.
    char SomeByte() {
        return Below(2) == 0 ? kInteresting[Below(sizeof kInteresting)]
                             : static_cast<char>(Below(256));
    }

    void MutateOnce(std::string& text) {
        // at ranges over 0..size, so an insert can append. An erase at size removes nothing.
        size_t at = Below(text.size() + 1);
        switch (Below(7)) {
            case 0:
                if (!text.empty())
                    text[Below(text.size())] = SomeByte();
                break;
            case 1:
                text.insert(at, 1, SomeByte());
                break;
            case 2:
                // erase stops at the end, so a count past it just cuts the tail.
                text.erase(at, Below(64));
                break;
            case 3:
                // Truncates to a random length from 0 up to the whole text.
                text.resize(Below(text.size() + 1));
                break;
            case 4: {
                size_t length = Below(200);
                // Copies up to 199 bytes of the text into itself, often duplicating whole member
                // or header lines. A start at size copies nothing.
                text.insert(at, text.substr(Below(text.size() + 1), length));
                break;
            }
            case 5:
                // Lines far longer than any buffer of the old program.
                text.insert(at, Below(2000), SomeByte());
                break;
            default:
                // Extra line ends split lines and make empty ones.
                text.insert(at, "\r\n");
                break;
        }
    }

    std::mt19937 random_;
};

// What the parsers promise whatever the input.
void Check(const std::string& quiet, const std::string& verbose) {
    EntryListing entries = ParseEntryText(quiet);
    CommentListing comments = ParseCommentText(verbose, entries);
    if (comments.memberComments.size() != entries.members.size()) {
        std::fprintf(stderr, "comment count %zu for %zu members\n", comments.memberComments.size(),
                     entries.members.size());
        std::abort();
    }
    if (entries.proper && (entries.totals.empty() || entries.totals[0] != ' ')) {
        std::fprintf(stderr, "totals text without its leading blank\n");
        std::abort();
    }
    if (!entries.proper && !entries.members.empty()) {
        std::fprintf(stderr, "members from an improper listing\n");
        std::abort();
    }
    for (const ListedMember& member : entries.members) {
        if (member.columnText.size() > entries.nameColumn()) {
            std::fprintf(stderr, "column text past the name column\n");
            std::abort();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    long seconds = argc > 1 ? std::atol(argv[1]) : 60;
    // The seed is printed so a faulting run can be repeated by passing it back.
    unsigned seed = argc > 2 ? static_cast<unsigned>(std::atol(argv[2])) : std::random_device{}();
    std::printf("seed %u, %ld seconds\n", seed, seconds);
    Mutator mutator(seed);
    const std::vector<std::string> seeds = {kQuietListing, kVerboseListing};
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    unsigned long long iterations = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (int batch = 0; batch < 1000; ++batch, ++iterations) {
            // Alternating the seed also feeds the verbose text to the quiet parser, which must
            // refuse it or parse it within the promises.
            std::string quiet = mutator.Mutate(seeds[iterations % 2]);
            // Comment parsing needs entries. The first Check pairs it with mutated entries, the
            // second with the real ones.
            std::string verbose = mutator.Mutate(kVerboseListing);
            Check(quiet, verbose);
            // The verbose listing parsed against an unmutated quiet one, so
            // that comment matching is reached in most runs.
            Check(kQuietListing, verbose);
        }
    }
    std::printf("%llu iterations, no fault\n", iterations);
    return 0;
}
