// Lays out one page of the help window: the panel's title, then its headings,
// paragraphs and list items broken into lines of words that fit the width.
// Coordinates are pixels from the top left of the text area, y down.
#pragma once

#include "help_library.h"

#include <QFont>
#include <QRect>

#include <string>
#include <vector>

namespace hlp {

enum class RunStyle { kTitle, kHeading, kText, kEmphasis, kLink, kBullet };

struct LaidRun {
    std::string text;
    RunStyle style = RunStyle::kText;
    QRect box;         // the run's line box
    int baseline = 0;  // y of the text baseline
    int link = -1;     // index into LaidPage::links, -1 for none
};

struct LaidLink {
    USHORT target = 0;
    std::vector<QRect> boxes;  // one per line the link's text spans
};

struct LaidPage {
    std::vector<LaidRun> runs;
    std::vector<LaidLink> links;
    int height = 0;
};

QFont FontOf(RunStyle style);

// The page for `panel` laid out `width` pixels wide.
LaidPage LayOutPage(const HelpPanel& panel, int width);

}  // namespace hlp
