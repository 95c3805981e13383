// Mutates the shipped help library at random and reads each result as the
// help window would: parse, every page laid out, index and search. Run by
// hand (under the address sanitizer) for a while; it is not a ctest test.
//
//   hlp_library_fuzz LIBRARY [SECONDS] [SEED]
#include "hlp/help_library.h"
#include "hlp/help_page_layout.h"
#include "hlp/help_pages.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Pieces of the format, so mutations reach the parser's deeper paths.
const std::vector<std::string> kFragments = {
    ".panel ",     ".h ",    ".li ",     ".p",   ".contents ",
    ".usinghelp ", "{link ", "{em ",     "}",    "{",
    "\n",          "\r\n",   "65535",    "0",    "70000",
    "1000",        "\xc3",   "\xe2\x82", "\xff", std::string(1, '\0'),
    "\t",          "#",      " "};

std::string Mutate(std::string text, std::mt19937& random) {
    int steps = 1 + static_cast<int>(random() % 8);
    for (int step = 0; step < steps; ++step) {
        std::size_t at = text.empty() ? 0 : random() % text.size();
        switch (random() % 6) {
            case 0:  // flip a byte
                if (!text.empty()) {
                    text[at] = static_cast<char>(random());
                }
                break;
            case 1:  // insert a fragment of the format
                text.insert(at, kFragments[random() % kFragments.size()]);
                break;
            case 2:  // cut a piece out
                text.erase(at, random() % 200);
                break;
            case 3:  // truncate
                text.resize(at);
                break;
            case 4: {  // repeat a piece elsewhere
                std::string piece = text.substr(at, random() % 400);
                text.insert(text.empty() ? 0 : random() % text.size(), piece);
                break;
            }
            default:  // random bytes
                for (int i = 0, n = static_cast<int>(random() % 16); i < n; ++i) {
                    text.insert(at, 1, static_cast<char>(random()));
                }
                break;
        }
    }
    return text;
}

void ReadAsTheWindowWould(const std::string& text, std::mt19937& random) {
    std::vector<std::string> problems;
    hlp::HelpLibrary library = hlp::HelpLibrary::Parse(text, problems);
    int width = static_cast<int>(random() % 600);
    for (USHORT id : library.PanelIds()) {
        hlp::LayOutPage(hlp::PanelOfPage(library, {hlp::PageKind::kPanel, id, {}}), width);
    }
    hlp::LayOutPage(hlp::PanelOfPage(library, {hlp::PageKind::kIndex, 0, {}}), width);
    std::string query = text.substr(random() % (text.size() + 1), random() % 20);
    hlp::LayOutPage(hlp::PanelOfPage(library, {hlp::PageKind::kSearch, 0, query}), width);
    hlp::LayOutPage(hlp::PanelOfPage(library, {hlp::PageKind::kMissingPanel, 7, {}}), width);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LIBRARY [SECONDS] [SEED]\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::ostringstream original;
    original << file.rdbuf();
    if (original.str().empty()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 2;
    }
    int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
    unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
    std::mt19937 random(seed);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long runs = 0;
    std::string current = original.str();
    while (std::chrono::steady_clock::now() < end) {
        // Mostly fresh mutations of the real library, sometimes a mutant's.
        current = Mutate(random() % 4 == 0 ? current : original.str(), random);
        ReadAsTheWindowWould(current, random);
        ++runs;
    }
    std::printf("%ld libraries read in %d s (seed %u), no crash\n", runs, seconds, seed);
    return 0;
}
