#include "help_window.h"

#include "help_window_state.h"
#include "pm/accel/accel_translation.h"
#include "pm/controls/standard/standard_controls.h"

#include <map>
#include <mutex>

namespace hlp {
namespace {

constexpr PCSZ kHelpClientClass = "BrevantoHelpWindow";
constexpr PCSZ kWindowStateApplication = "HelpWindow";
constexpr ULONG kFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX;
constexpr LONG kDefaultWidth = 560;
constexpr LONG kDefaultHeight = 480;
constexpr LONG kDefaultInset = 60;
constexpr int kLineStep = 20;
constexpr int kButtonWidth = 76;
constexpr int kSearchFieldWidth = 150;
constexpr int kButtonHeight = 24;

// The help windows of all instances, for requests and tests on any thread;
// each window's state itself is touched only by the window's thread.
struct WindowRegistry {
    std::mutex lock;
    std::map<HWND, HWND> clients;  // help instance to its help window's client
    std::map<HWND, HelpWindowView> views;
    std::map<HWND, std::vector<POINTL>> linkPoints;
};

WindowRegistry& Windows() {
    static WindowRegistry registry;
    return registry;
}

HelpWindowState* StateOf(HWND client) {
    return static_cast<HelpWindowState*>(WinQueryWindowPtr(client, 0));
}

HWND ClientOf(HWND hwndHelp) {
    WindowRegistry& registry = Windows();
    std::lock_guard lock(registry.lock);
    auto found = registry.clients.find(hwndHelp);
    return found == registry.clients.end() ? NULLHANDLE : found->second;
}

void Forget(HWND hwndHelp) {
    WindowRegistry& registry = Windows();
    std::lock_guard lock(registry.lock);
    registry.clients.erase(hwndHelp);
    registry.views.erase(hwndHelp);
    registry.linkPoints.erase(hwndHelp);
}

LONG ClientHeight(HWND client) {
    RECTL rect;
    WinQueryWindowRect(client, &rect);
    return rect.yTop - rect.yBottom;
}

// Tests read what the window shows without touching its thread.
void Publish(HelpWindowState& state) {
    const LaidPage& laid = CurrentLayout(state);
    HelpWindowView view{state.frame,       state.client, state.page.kind,   state.shown.id,
                        state.shown.title, {},           state.focusedLink, state.back.size()};
    std::vector<POINTL> points;
    QRect text = TextArea(state.client);
    LONG height = ClientHeight(state.client);
    for (const LaidLink& link : laid.links) {
        view.links.push_back(link.target);
        QPoint middle = link.boxes.empty() ? QPoint() : link.boxes.front().center();
        points.push_back(
            {text.left() + middle.x(), height - 1 - (text.top() + middle.y() - state.scroll)});
    }
    WindowRegistry& registry = Windows();
    std::lock_guard lock(registry.lock);
    registry.views[state.hwndHelp] = std::move(view);
    registry.linkPoints[state.hwndHelp] = std::move(points);
}

void Refresh(HelpWindowState& state) {
    Publish(state);
    WinInvalidateRect(state.client, nullptr, FALSE);
}

void SetScroll(HelpWindowState& state, int scroll) {
    state.scroll = std::clamp(scroll, 0, std::max(0, LargestScroll(state)));
    Refresh(state);
}

void Display(HelpWindowState& state, const HelpPage& page) {
    state.page = page;
    state.shown = PanelOfPage(*state.library, page);
    state.laidWidth = -1;
    state.scroll = 0;
    state.focusedLink = -1;
    Refresh(state);
}

void Navigate(HelpWindowState& state, const HelpPage& page) {
    state.back.push_back(state.page);
    Display(state, page);
}

void GoBack(HelpWindowState& state) {
    if (state.back.empty()) {
        WinAlarm(HWND_DESKTOP, WA_WARNING);
        return;
    }
    HelpPage previous = state.back.back();
    state.back.pop_back();
    Display(state, previous);
}

void FollowLink(HelpWindowState& state, int link) {
    const LaidPage& laid = CurrentLayout(state);
    if (link < 0 || link >= static_cast<int>(laid.links.size())) {
        return;
    }
    Navigate(state, {PageKind::kPanel, laid.links[static_cast<std::size_t>(link)].target, {}});
}

void Search(HelpWindowState& state) {
    char query[256] = "";
    WinQueryWindowText(WinWindowFromID(state.client, kHelpSearchField), sizeof query, query);
    Navigate(state, {PageKind::kSearch, 0, query});
    // The results take the keys: Tab to a result, Alt+Left back.
    WinSetFocus(HWND_DESKTOP, state.client);
}

// Tab moves through the links, scrolling the focused one into view.
void FocusNextLink(HelpWindowState& state, int step) {
    const LaidPage& laid = CurrentLayout(state);
    int count = static_cast<int>(laid.links.size());
    WinSetFocus(HWND_DESKTOP, state.client);
    if (count == 0) {
        return;
    }
    state.focusedLink = state.focusedLink < 0 ? (step > 0 ? 0 : count - 1)
                                              : (state.focusedLink + step + count) % count;
    const QRect& box = laid.links[static_cast<std::size_t>(state.focusedLink)].boxes.front();
    int visible = TextArea(state.client).height();
    if (box.top() < state.scroll || box.bottom() > state.scroll + visible) {
        SetScroll(state, box.top() - visible / 3);
    } else {
        Refresh(state);
    }
}

void StorePosition(const HelpWindowState& state) {
    WinStoreWindowPos(kWindowStateApplication, state.windowTitle.c_str(), state.frame);
}

// Closing help returns the keys to the window that had them before.
void Hide(HelpWindowState& state) {
    StorePosition(state);
    WinShowWindow(state.frame, FALSE);
    if (state.returnFocus != NULLHANDLE && WinIsWindow(NULLHANDLE, state.returnFocus)) {
        WinSetFocus(HWND_DESKTOP, state.returnFocus);
    }
}

bool OnScrollKey(HelpWindowState& state, USHORT key) {
    int page = std::max(kLineStep, TextArea(state.client).height() - kLineStep);
    switch (key) {
        case VK_UP:
            SetScroll(state, state.scroll - kLineStep);
            return true;
        case VK_DOWN:
            SetScroll(state, state.scroll + kLineStep);
            return true;
        case VK_PAGEUP:
            SetScroll(state, state.scroll - page);
            return true;
        case VK_PAGEDOWN:
            SetScroll(state, state.scroll + page);
            return true;
        case VK_HOME:
            SetScroll(state, 0);
            return true;
        case VK_END:
            SetScroll(state, LargestScroll(state));
            return true;
        default:
            return false;
    }
}

bool OnChar(HelpWindowState& state, USHORT flags, USHORT key) {
    if ((flags & KC_KEYUP) != 0 || (flags & KC_VIRTUALKEY) == 0) {
        return false;
    }
    if ((flags & KC_ALT) != 0) {
        if (key == VK_LEFT) {
            GoBack(state);
            return true;
        }
        return false;
    }
    switch (key) {
        case VK_ESC:
            Hide(state);
            return true;
        case VK_TAB:
        case VK_BACKTAB:
            FocusNextLink(state, key == VK_BACKTAB || (flags & KC_SHIFT) != 0 ? -1 : 1);
            return true;
        case VK_NEWLINE:
        case VK_ENTER:
            if (WinQueryFocus(HWND_DESKTOP) == WinWindowFromID(state.client, kHelpSearchField)) {
                Search(state);
            } else {
                FollowLink(state, state.focusedLink);
            }
            return true;
        default:
            return OnScrollKey(state, key);
    }
}

void OnCommand(HelpWindowState& state, USHORT id) {
    switch (id) {
        case kHelpBackButton:
            GoBack(state);
            break;
        case kHelpContentsButton:
            Navigate(state, {PageKind::kPanel, state.library->ContentsPanel(), {}});
            break;
        case kHelpIndexButton:
            Navigate(state, {PageKind::kIndex, 0, {}});
            break;
        case kHelpSearchButton:
            Search(state);
            break;
        default:
            return;
    }
    WinSetFocus(HWND_DESKTOP, state.client);
}

// A click on a link follows it; one in the scroll bar turns a page.
void OnButton1Down(HelpWindowState& state, POINTL point) {
    WinSetFocus(HWND_DESKTOP, state.client);
    QPoint at(point.x, ClientHeight(state.client) - 1 - point.y);
    QRect bar = ScrollBarArea(state.client);
    if (bar.contains(at)) {
        int page = TextArea(state.client).height() - kLineStep;
        int thumbMiddle =
            bar.top() + bar.height() * state.scroll / std::max(1, LargestScroll(state));
        SetScroll(state, state.scroll + (at.y() < thumbMiddle ? -page : page));
        return;
    }
    QRect text = TextArea(state.client);
    QPoint inPage = at - text.topLeft() + QPoint(0, state.scroll);
    const LaidPage& laid = CurrentLayout(state);
    for (std::size_t link = 0; text.contains(at) && link < laid.links.size(); ++link) {
        for (const QRect& box : laid.links[link].boxes) {
            if (box.contains(inPage)) {
                FollowLink(state, static_cast<int>(link));
                return;
            }
        }
    }
}

// The buttons and the search field along the bottom edge.
void PlaceControls(HWND client) {
    LONG y = (kHelpButtonRow - kButtonHeight) / 2;
    LONG x = kHelpMargin;
    for (USHORT id : {kHelpBackButton, kHelpContentsButton, kHelpIndexButton}) {
        WinSetWindowPos(WinWindowFromID(client, id), HWND_TOP, x, y, kButtonWidth, kButtonHeight,
                        SWP_MOVE | SWP_SIZE);
        x += kButtonWidth + 6;
    }
    x += 12;
    WinSetWindowPos(WinWindowFromID(client, kHelpSearchField), HWND_TOP, x, y + 2,
                    kSearchFieldWidth, kButtonHeight - 4, SWP_MOVE | SWP_SIZE);
    x += kSearchFieldWidth + 6;
    WinSetWindowPos(WinWindowFromID(client, kHelpSearchButton), HWND_TOP, x, y, kButtonWidth,
                    kButtonHeight, SWP_MOVE | SWP_SIZE);
}

void CreateControls(HWND client) {
    struct Button {
        USHORT id;
        PCSZ text;
    };
    for (Button button :
         {Button{kHelpBackButton, "~Back"}, Button{kHelpContentsButton, "~Contents"},
          Button{kHelpIndexButton, "~Index"}, Button{kHelpSearchButton, "~Search"}}) {
        WinCreateWindow(client, WC_BUTTON, button.text, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0,
                        0, 0, 0, client, HWND_TOP, button.id, nullptr, nullptr);
    }
    WinCreateWindow(client, WC_ENTRYFIELD, "", WS_VISIBLE | ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP,
                    0, 0, 0, 0, client, HWND_TOP, kHelpSearchField, nullptr, nullptr);
    PlaceControls(client);
}

MRESULT EXPENTRY HelpClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HelpWindowState* state = StateOf(hwnd);
    if (state == nullptr) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    switch (msg) {
        case WM_PAINT:
            PaintHelpWindow(*state);
            return nullptr;
        case WM_SIZE:
            PlaceControls(hwnd);
            state->laidWidth = -1;
            SetScroll(*state, state->scroll);
            return nullptr;
        case WM_CHAR:
            if (OnChar(*state, SHORT1FROMMP(mp1), SHORT2FROMMP(mp2))) {
                return MRFROMLONG(TRUE);
            }
            break;
        case WM_COMMAND:
            OnCommand(*state, SHORT1FROMMP(mp1));
            return nullptr;
        case WM_BUTTON1DOWN:
            OnButton1Down(*state, {SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)});
            return MRFROMLONG(TRUE);
        case WM_HELP:
            Navigate(*state, {PageKind::kPanel, state->library->UsingHelpPanel(), {}});
            return nullptr;
        case WM_CLOSE:
            Hide(*state);
            return nullptr;
        case WM_DESTROY:
            // Also when the window goes with its thread's queue, before the
            // help instance that owns it: a program closed with its help
            // open finds it there again.
            if (WinIsWindowVisible(state->frame)) {
                StorePosition(*state);
            }
            Forget(state->hwndHelp);
            WinSetWindowPtr(hwnd, 0, nullptr);
            delete state;
            break;
        default:
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

HWND CreateHelpWindow(HWND hwndHelp, const std::string& title,
                      std::shared_ptr<const HelpLibrary> library) {
    pm::controls::RegisterStandardControls();
    // Alt+F4 closes the help window even in a program without menus.
    pm::InstallAccelTranslation();
    HAB hab = WinQueryAnchorBlock(hwndHelp);
    WinRegisterClass(hab, kHelpClientClass, HelpClientProc, CS_SIZEREDRAW | CS_CLIPCHILDREN,
                     sizeof(void*));
    ULONG flags = kFrameFlags;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kHelpClientClass, title.c_str(), 0,
                                    NULLHANDLE, 0, &client);
    if (frame == NULLHANDLE) {
        return NULLHANDLE;
    }
    auto* state = new HelpWindowState;
    state->hwndHelp = hwndHelp;
    state->frame = frame;
    state->client = client;
    state->library = std::move(library);
    state->windowTitle = title;
    WinSetWindowPtr(client, 0, state);
    CreateControls(client);
    if (!WinRestoreWindowPos(kWindowStateApplication, title.c_str(), frame)) {
        // Near the upper right of the screen, where it covers least of a
        // program that starts in the middle or at the left.
        LONG x = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - kDefaultWidth - kDefaultInset;
        LONG y = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - kDefaultHeight - kDefaultInset;
        WinSetWindowPos(frame, HWND_TOP, std::max<LONG>(0, x), std::max<LONG>(0, y), kDefaultWidth,
                        kDefaultHeight, SWP_MOVE | SWP_SIZE);
    }
    WindowRegistry& registry = Windows();
    std::lock_guard lock(registry.lock);
    registry.clients[hwndHelp] = client;
    return client;
}

}  // namespace

void ShowHelpPage(HWND hwndHelp, std::shared_ptr<const HelpLibrary> library,
                  const std::string& windowTitle, const HelpPage& page) {
    HWND client = ClientOf(hwndHelp);
    if (client == NULLHANDLE) {
        client = CreateHelpWindow(hwndHelp, windowTitle, std::move(library));
        if (client == NULLHANDLE) {
            return;
        }
        Display(*StateOf(client), page);
    } else {
        Navigate(*StateOf(client), page);
    }
    HelpWindowState& state = *StateOf(client);
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (focus != NULLHANDLE && !WinIsChild(focus, state.frame)) {
        state.returnFocus = focus;
    }
    WinSetWindowPos(state.frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    WinSetFocus(HWND_DESKTOP, client);
}

void CloseHelpWindow(HWND hwndHelp) {
    HWND client = ClientOf(hwndHelp);
    if (client == NULLHANDLE) {
        return;
    }
    HelpWindowState* state = StateOf(client);
    if (WinIsWindowVisible(state->frame)) {
        Hide(*state);
    }
    WinDestroyWindow(state->frame);
}

std::optional<HelpWindowView> QueryHelpWindow(HWND hwndHelp) {
    WindowRegistry& registry = Windows();
    std::lock_guard lock(registry.lock);
    auto found = registry.views.find(hwndHelp);
    if (found == registry.views.end() || !WinIsWindowVisible(found->second.frame)) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<POINTL> LinkPoint(HWND hwndHelp, std::size_t link) {
    WindowRegistry& registry = Windows();
    std::lock_guard lock(registry.lock);
    auto found = registry.linkPoints.find(hwndHelp);
    if (found == registry.linkPoints.end() || link >= found->second.size()) {
        return std::nullopt;
    }
    return found->second[link];
}

QRect TextArea(HWND client) {
    RECTL rect;
    WinQueryWindowRect(client, &rect);
    int width = static_cast<int>(rect.xRight - rect.xLeft);
    int height = static_cast<int>(rect.yTop - rect.yBottom);
    return QRect(kHelpMargin, kHelpMargin,
                 std::max(0, width - 2 * kHelpMargin - kHelpScrollBarWidth),
                 std::max(0, height - kHelpButtonRow - 2 * kHelpMargin));
}

QRect ScrollBarArea(HWND client) {
    RECTL rect;
    WinQueryWindowRect(client, &rect);
    int width = static_cast<int>(rect.xRight - rect.xLeft);
    int height = static_cast<int>(rect.yTop - rect.yBottom);
    return QRect(width - kHelpScrollBarWidth, 0, kHelpScrollBarWidth,
                 std::max(0, height - kHelpButtonRow));
}

const LaidPage& CurrentLayout(HelpWindowState& state) {
    int width = TextArea(state.client).width();
    if (state.laidWidth != width) {
        state.laid = LayOutPage(state.shown, width);
        state.laidWidth = width;
    }
    return state.laid;
}

int LargestScroll(HelpWindowState& state) {
    return std::max(0, CurrentLayout(state).height - TextArea(state.client).height());
}

}  // namespace hlp
