// What a help window keeps behind its client's window word, shared by its
// procedure and its painting.
#pragma once

#include "help_page_layout.h"
#include "help_pages.h"

#include <memory>
#include <string>
#include <vector>

namespace hlp {

struct HelpWindowState {
    HWND hwndHelp = NULLHANDLE;
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    std::shared_ptr<const HelpLibrary> library;
    std::string windowTitle;
    HelpPage page;
    std::vector<HelpPage> back;  // the pages before this one, oldest first
    HelpPanel shown;             // the panel of `page`
    LaidPage laid;
    int laidWidth = -1;  // the width `laid` was made for; -1 when stale
    int scroll = 0;      // pixels of the page above the text area
    int focusedLink = -1;
    HWND returnFocus = NULLHANDLE;  // where the keys go back when help closes
};

// The parts of the client window, in its own coordinates with y down.
inline constexpr int kHelpMargin = 10;
inline constexpr int kHelpButtonRow = 34;
inline constexpr int kHelpScrollBarWidth = 14;

QRect TextArea(HWND client);
QRect ScrollBarArea(HWND client);
// The text laid out for the current width of the text area.
const LaidPage& CurrentLayout(HelpWindowState& state);
int LargestScroll(HelpWindowState& state);

void PaintHelpWindow(HelpWindowState& state);

}  // namespace hlp
