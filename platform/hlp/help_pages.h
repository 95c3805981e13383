// The pages the help window shows: a panel of the library, or a page it
// makes itself from the library (the index, the results of a search, the
// note that a panel is missing).
#pragma once

#include "help_library.h"

#include <string>

namespace hlp {

enum class PageKind { kPanel, kIndex, kSearch, kMissingPanel };

struct HelpPage {
    PageKind kind = PageKind::kPanel;
    USHORT panel = 0;   // kPanel and kMissingPanel: the panel asked for
    std::string query;  // kSearch: what was searched for
};

// The panel to lay out for `page`; a panel of the library or one made for it.
HelpPanel PanelOfPage(const HelpLibrary& library, const HelpPage& page);

}  // namespace hlp
