// The help window of a help instance: a frame with the instance's title that
// shows one page at a time (a panel's title and text, its links), with Back,
// Contents, Index and Search. One window per instance; a new request brings
// it to the front. Its position is kept in the user profile.
#pragma once

#include "help_library.h"
#include "help_pages.h"

#include <os2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hlp {

// Shows `page` in the instance's help window, creating the window on the
// calling thread when it has none; the page it showed before goes on the
// Back list.
void ShowHelpPage(HWND hwndHelp, std::shared_ptr<const HelpLibrary> library,
                  const std::string& windowTitle, const HelpPage& page);
// Closes the instance's help window, keeping its position.
void CloseHelpWindow(HWND hwndHelp);

// What a help window shows, for tests.
struct HelpWindowView {
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    PageKind kind = PageKind::kPanel;
    USHORT panel = 0;           // the panel shown; 0 for a page of the window's own
    std::string title;          // the page's title
    std::vector<USHORT> links;  // the targets of the page's links, in order
    int focusedLink = -1;
    std::size_t backDepth = 0;  // how many pages Back can return to
};

std::optional<HelpWindowView> QueryHelpWindow(HWND hwndHelp);
// The middle of a link's first box in the client window, for a click.
std::optional<POINTL> LinkPoint(HWND hwndHelp, std::size_t link);

// Ids of the window's controls.
inline constexpr USHORT kHelpBackButton = 101;
inline constexpr USHORT kHelpContentsButton = 102;
inline constexpr USHORT kHelpIndexButton = 103;
inline constexpr USHORT kHelpSearchField = 104;
inline constexpr USHORT kHelpSearchButton = 105;

}  // namespace hlp
