/*
 * Keeps one process-wide registry, guarded by a single mutex, that holds the help instances, the
 * application windows associated with them and a log of help requests. CreateHelpInstance finds
 * and loads the library and creates an object window whose procedure, HelpInstanceProc, passes HM_
 * messages to HandleHelpMessage. That handler works out a panel from the help table, the library
 * or the active application window, shows it through ShowHelpPage and records the request.
 * Instance state is copied out under the lock by StateOf, so pages are shown without holding it.
 * Destroying the window or the instance drops its state and every association that points to it.
 */
#include "help_instance.h"

#include "help_library_search.h"
#include "help_test_hooks.h"
#include "help_window.h"
#include "menu_help.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>

namespace hlp {
namespace {

// Registered again on every CreateHelpInstance.
constexpr PCSZ kHelpInstanceClass = "BrevantoHelpInstance";
// Shows a page without recording a request: how help asked for on another
// thread reaches the window on the instance's own.
constexpr ULONG kMsgShowPage = WM_USER + 1;
// A damaged library must not flood standard error.
constexpr std::size_t kProblemsReported = 10;

// Copied whole by StateOf; the library is held through a shared_ptr so that those copies share one
// parsed library.
struct InstanceState {
    HelpInstanceInfo info;
    HelpTable table;
    std::shared_ptr<const HelpLibrary> library;
};

// Instances are created on one thread and associated or queried from others.
struct HelpRegistry {
    std::mutex lock;
    std::map<HWND, InstanceState> instances;
    std::map<HWND, HWND> associations;  // application window to help instance
    // Appended to in order for all instances and only emptied by ClearRecordedHelpRequests, so it
    // grows with every request until then.
    std::vector<std::pair<HWND, HelpRequest>> requests;
};

HelpRegistry& Registry() {
    // A function-local static is built on first use, and C++ makes that first construction
    // thread-safe.
    static HelpRegistry registry;
    return registry;
}

// The copy lets the caller use the state after the lock is released; changes made to the copy
// never reach the registry.
std::optional<InstanceState> StateOf(HWND hwndHelp) {
    HelpRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    auto found = registry.instances.find(hwndHelp);
    if (found == registry.instances.end()) {
        return std::nullopt;
    }
    return found->second;
}

// A help library names one or more files separated by blanks; each must exist.
std::optional<std::string> FindLibraries(PCSZ names) {
    // A null name reads as empty, which yields no words and therefore nullopt.
    std::istringstream words(names ? names : "");
    std::string word;
    std::string firstPath;
    // For "a.hlp b.hlp" both files must be found, but only the path of a.hlp is returned and later
    // loaded.
    while (words >> word) {
        std::optional<std::string> path = FindHelpLibrary(word);
        if (!path) {
            return std::nullopt;
        }
        if (firstPath.empty()) {
            firstPath = *path;
        }
    }
    if (firstPath.empty()) {
        return std::nullopt;
    }
    return firstPath;
}

// Reads the library; its problems get a line each on standard error, the
// library is used with whatever could be read.
std::shared_ptr<const HelpLibrary> LoadLibrary(const std::string& path) {
    std::vector<std::string> problems;
    std::optional<HelpLibrary> library = HelpLibrary::Load(path, problems);
    for (std::size_t i = 0; i < problems.size() && i < kProblemsReported; ++i) {
        std::fprintf(stderr, "help library %s: %s\n", path.c_str(), problems[i].c_str());
    }
    if (problems.size() > kProblemsReported) {
        std::fprintf(stderr, "help library %s: %zu more problems\n", path.c_str(),
                     problems.size() - kProblemsReported);
    }
    // An unreadable library is replaced by an empty one, so the instance still answers and shows
    // every panel as missing.
    if (!library) {
        std::fprintf(stderr, "help library %s: cannot be read\n", path.c_str());
        library.emplace();
    }
    return std::make_shared<const HelpLibrary>(std::move(*library));
}

// The page for a panel number: the panel, or the note that it is missing.
HelpPage PageOfPanel(const HelpLibrary& library, USHORT panel) {
    return {library.Find(panel) ? PageKind::kPanel : PageKind::kMissingPanel, panel, {}};
}

void Show(HWND hwndHelp, const InstanceState& state, const HelpPage& page) {
    ShowHelpPage(hwndHelp, state.library, state.info.windowTitle, page);
}

// The help of the first window, from `hwnd` up its parents, that the help
// table knows: a client's help is its frame's.
const WindowHelp* HelpOfWindowOrParents(const HelpTable& table, HWND hwnd) {
    // Lookup goes by window ID (QWS_ID), so windows that share an ID share help. The walk stops at
    // a null window or the desktop.
    for (HWND window = hwnd; window != NULLHANDLE && window != HWND_DESKTOP;
         window = WinQueryWindow(window, QW_PARENT)) {
        if (const WindowHelp* help = table.ForWindow(WinQueryWindowUShort(window, QWS_ID))) {
            return help;
        }
    }
    return nullptr;
}

USHORT ExtendedPanelFor(const HelpTable& table, HWND hwnd) {
    const WindowHelp* help = HelpOfWindowOrParents(table, hwnd);
    // A result of 0 means neither the window nor any of its parents is in the table.
    return help ? help->extendedPanel : 0;
}

// The panel of a menu item in its window's subtable, 0 when it has none.
USHORT MenuItemPanel(const WindowHelp* help, USHORT itemId) {
    if (!help) {
        return 0;
    }
    auto found = help->panels.find(itemId);
    return found == help->panels.end() ? 0 : found->second;
}

// The keys help panel comes from the application: the active window, or the
// client of an active frame.
USHORT KeysPanelFor(HWND hwnd) {
    // The low short of the reply is taken as the panel, and 0 means the window named none.
    USHORT panel = SHORT1FROMMR(WinSendMsg(hwnd, HM_QUERY_KEYS_HELP, MPVOID, MPVOID));
    if (panel == 0) {
        if (HWND client = WinWindowFromID(hwnd, FID_CLIENT)) {
            panel = SHORT1FROMMR(WinSendMsg(client, HM_QUERY_KEYS_HELP, MPVOID, MPVOID));
        }
    }
    return panel;
}

void Record(HWND hwndHelp, HelpRequest request) {
    HelpRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    // The log has no limit on its size.
    registry.requests.emplace_back(hwndHelp, std::move(request));
}

void SetActiveWindow(HWND hwndHelp, HWND hwndApp) {
    HelpRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    auto found = registry.instances.find(hwndHelp);
    if (found != registry.instances.end()) {
        // An instance that has already been forgotten is left as it is.
        found->second.info.activeWindow = hwndApp;
    }
}

void SetWindowTitle(HWND hwndHelp, PCSZ title) {
    HelpRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    auto found = registry.instances.find(hwndHelp);
    if (found != registry.instances.end()) {
        found->second.info.windowTitle = title ? title : "";
    }
}

MRESULT HandleHelpMessage(HWND hwndHelp, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The state is copied once here, so a title or active window changed further down takes effect
    // only from the next message.
    std::optional<InstanceState> state = StateOf(hwndHelp);
    if (!state) {
        return MRFROMLONG(HMERR_INVALID_HELP_INSTANCE_HDL);
    }
    HWND active = state->info.activeWindow;
    // By default the request records panel 0, no panel name and the active window at the time it
    // arrives.
    HelpRequest request{msg, 0, "", active};
    switch (msg) {
        case HM_DISPLAY_HELP:
            if (SHORT1FROMMP(mp2) == HM_PANELNAME) {
                // Our libraries number their panels; a name finds none.
                request.panelName = mp1 ? static_cast<PCSZ>(PVOIDFROMMP(mp1)) : "";
                Show(hwndHelp, *state, {PageKind::kMissingPanel, 0, {}});
            } else {
                // Panel 0 shows the "using help" panel, but the request still records 0.
                request.panel = SHORT1FROMMP(mp1);
                Show(hwndHelp, *state,
                     request.panel == 0
                         ? PageOfPanel(*state->library, state->library->UsingHelpPanel())
                         : PageOfPanel(*state->library, request.panel));
            }
            break;
        case HM_EXT_HELP:
            request.panel = ExtendedPanelFor(state->table, active);
            // With no extended panel, the active window is told with HM_EXT_HELP_UNDEFINED; with
            // no active window nothing is shown, but the request is still recorded.
            if (request.panel == 0 && active != NULLHANDLE) {
                WinSendMsg(active, HM_EXT_HELP_UNDEFINED, MPVOID, MPVOID);
            } else if (request.panel != 0) {
                Show(hwndHelp, *state, PageOfPanel(*state->library, request.panel));
            }
            break;
        case HM_KEYS_HELP:
            request.panel = active != NULLHANDLE ? KeysPanelFor(active) : 0;
            if (request.panel != 0) {
                Show(hwndHelp, *state, PageOfPanel(*state->library, request.panel));
            }
            break;
        case HM_HELP_CONTENTS:
            // When the library has no panels this is 0; Find(0) then fails and the missing-panel
            // page is shown.
            request.panel = state->library->ContentsPanel();
            Show(hwndHelp, *state, PageOfPanel(*state->library, request.panel));
            break;
        case HM_HELP_INDEX:
            Show(hwndHelp, *state, {PageKind::kIndex, 0, {}});
            break;
        case HM_DISMISS_WINDOW:
            CloseHelpWindow(hwndHelp);
            break;
        case HM_SET_ACTIVE_WINDOW:
            SetActiveWindow(hwndHelp, HWNDFROMMP(mp1));
            request.window = HWNDFROMMP(mp1);
            break;
        case HM_SET_HELP_WINDOW_TITLE:
            SetWindowTitle(hwndHelp, static_cast<PCSZ>(PVOIDFROMMP(mp1)));
            break;
        // Other HM_ messages in range show nothing, are still recorded and return 0.
        default:
            break;
    }
    Record(hwndHelp, std::move(request));
    return MRFROMLONG(0);
}

void ForgetInstance(HWND hwndHelp) {
    HelpRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    registry.instances.erase(hwndHelp);
    // Recorded requests of the forgotten instance are kept.
    std::erase_if(registry.associations,
                  [hwndHelp](const auto& association) { return association.second == hwndHelp; });
}

MRESULT HelpInstanceProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // HM_MSG_BASE itself is excluded from the range that goes to the help handler.
    if (msg > HM_MSG_BASE && msg <= HM_INFORM) {
        return HandleHelpMessage(hwnd, msg, mp1, mp2);
    }
    if (msg == kMsgShowPage) {
        if (std::optional<InstanceState> state = StateOf(hwnd)) {
            Show(hwnd, *state, PageOfPanel(*state->library, SHORT1FROMMP(mp1)));
        }
        // Pages shown this way are never recorded; the caller has already recorded the request.
        return nullptr;
    }
    if (msg == WM_DESTROY) {
        // Once the window is closed and its state forgotten, the message still goes on to
        // WinDefWindowProc.
        CloseHelpWindow(hwnd);
        ForgetInstance(hwnd);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

void ShowMenuItemHelp(HWND hwndHelp, HWND owner, USHORT submenuId, USHORT itemId) {
    std::optional<InstanceState> state = StateOf(hwndHelp);
    if (!state) {
        return;
    }
    HWND active = state->info.activeWindow;
    // The menu's own window decides whose subtable holds the item; a menu
    // owned by no window the table knows falls back on the active window.
    const WindowHelp* help = HelpOfWindowOrParents(state->table, owner);
    if (!help) {
        help = HelpOfWindowOrParents(state->table, active);
    }
    USHORT panel = MenuItemPanel(help, itemId);
    if (panel == 0) {
        // The application is asked through the active window, or through the menu's owner if there
        // is none.
        HWND application = active != NULLHANDLE ? active : owner;
        bool taken = LONGFROMMR(WinSendMsg(application, HM_HELPSUBITEM_NOT_FOUND,
                                           MPFROMSHORT(static_cast<USHORT>(HLPM_MENU)),
                                           MPFROM2SHORT(submenuId, itemId))) != FALSE;
        // If the application takes the item, or no subtable was found, the panel stays 0: nothing
        // is shown, but the request is recorded with 0.
        if (!taken && help) {
            panel = help->extendedPanel;
        }
    }
    Record(hwndHelp, {WM_HELP, panel, "", active});
    if (panel != 0) {
        // Sending the page to the instance window, rather than calling Show here, lets the
        // window's own thread show it.
        WinSendMsg(hwndHelp, kMsgShowPage, MPFROMSHORT(panel), MPVOID);
    }
}

HWND CreateHelpInstance(HAB hab, HELPINIT& init) {
    // ulReturnCode can end up as HMERR_HELPTABLE_UNDEFINE while a window is still returned.
    init.ulReturnCode = HMERR_NO_ERROR;
    std::optional<std::string> library = FindLibraries(init.pszHelpLibraryName);
    if (!library) {
        init.ulReturnCode = HMERR_OPEN_LIB_FILE;
        return NULLHANDLE;
    }
    // Only a missing library makes creation fail: without its help table the
    // instance still answers, with no panels, and says so in ulReturnCode.
    std::optional<HelpTable> table =
        HelpTable::FromInit(init.phtHelpTable, init.hmodHelpTableModule);
    if (!table) {
        init.ulReturnCode = HMERR_HELPTABLE_UNDEFINE;
        table.emplace();
    }
    WinRegisterClass(hab, kHelpInstanceClass, HelpInstanceProc, 0, 0);
    // An object window with zero size, so it is never visible.
    HWND hwndHelp = WinCreateWindow(HWND_OBJECT, kHelpInstanceClass, init.pszHelpWindowTitle, 0, 0,
                                    0, 0, 0, NULLHANDLE, HWND_BOTTOM, 0, nullptr, nullptr);
    // If the window cannot be created, null is returned with ulReturnCode left as set above.
    if (hwndHelp == NULLHANDLE) {
        return NULLHANDLE;
    }
    InstanceState state;
    state.info.libraryPath = *library;
    state.info.windowTitle = init.pszHelpWindowTitle ? init.pszHelpWindowTitle : "";
    // Only the exact value CMIC_SHOW_PANEL_ID turns panel IDs on.
    state.info.showPanelIds = init.fShowPanelId == CMIC_SHOW_PANEL_ID;
    state.table = std::move(*table);
    state.library = LoadLibrary(*library);
    {
        HelpRegistry& registry = Registry();
        std::lock_guard lock(registry.lock);
        // Until this point StateOf cannot find the new window, so HM_ messages sent to it get
        // HMERR_INVALID_HELP_INSTANCE_HDL.
        registry.instances[hwndHelp] = std::move(state);
    }
    InstallMenuHelp();
    return hwndHelp;
}

bool DestroyHelpInstance(HWND hwndHelp) {
    // An unknown handle returns false without destroying anything.
    if (!StateOf(hwndHelp)) {
        return false;
    }
    WinDestroyWindow(hwndHelp);
    // WM_DESTROY has already forgotten the instance; erasing keys that are no longer there changes
    // nothing.
    ForgetInstance(hwndHelp);
    return true;
}

bool AssociateHelpInstance(HWND hwndHelp, HWND hwndApp) {
    // The application window must exist, even when an association is being removed.
    if (hwndApp == NULLHANDLE || !WinIsWindow(NULLHANDLE, hwndApp)) {
        return false;
    }
    HelpRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    // A null instance removes the window's association and returns true even if there was none.
    if (hwndHelp == NULLHANDLE) {
        registry.associations.erase(hwndApp);
        return true;
    }
    auto instance = registry.instances.find(hwndHelp);
    if (instance == registry.instances.end()) {
        return false;
    }
    // This replaces any earlier association and also makes the window the active one for help.
    registry.associations[hwndApp] = hwndHelp;
    instance->second.info.activeWindow = hwndApp;
    return true;
}

HWND QueryHelpInstance(HWND hwndApp) {
    // Each window is tried first, then its parent; at the top level its owner is tried. For
    // example, a dialog whose parent is the desktop is followed through its owning frame.
    for (HWND window = hwndApp; window != NULLHANDLE && window != HWND_DESKTOP;) {
        {
            HelpRegistry& registry = Registry();
            // The lock is taken anew for each step, so WinQueryWindow runs without holding it.
            std::lock_guard lock(registry.lock);
            auto found = registry.associations.find(window);
            if (found != registry.associations.end()) {
                return found->second;
            }
        }
        HWND parent = WinQueryWindow(window, QW_PARENT);
        window = (parent == NULLHANDLE || parent == HWND_DESKTOP) ? WinQueryWindow(window, QW_OWNER)
                                                                  : parent;
    }
    return NULLHANDLE;
}

std::vector<HelpRequest> RecordedHelpRequests(HWND hwndHelp) {
    HelpRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    std::vector<HelpRequest> requests;
    for (const auto& [instance, request] : registry.requests) {
        // A null instance selects the requests of every instance, kept in the order they were
        // made.
        if (hwndHelp == NULLHANDLE || instance == hwndHelp) {
            requests.push_back(request);
        }
    }
    return requests;
}

void ClearRecordedHelpRequests() {
    HelpRegistry& registry = Registry();
    std::lock_guard lock(registry.lock);
    registry.requests.clear();
}

std::optional<HelpInstanceInfo> QueryHelpInstanceInfo(HWND hwndHelp) {
    std::optional<InstanceState> state = StateOf(hwndHelp);
    if (!state) {
        return std::nullopt;
    }
    return state->info;
}

}  // namespace hlp

HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure) {
    // A null pointer gives null; there is no structure in which to set a return code.
    return phinitHMInitStructure ? hlp::CreateHelpInstance(hab, *phinitHMInitStructure)
                                 : NULLHANDLE;
}

BOOL WinDestroyHelpInstance(HWND hwndHelpInstance) {
    return hlp::DestroyHelpInstance(hwndHelpInstance) ? TRUE : FALSE;
}

BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
    return hlp::AssociateHelpInstance(hwndHelpInstance, hwndApp) ? TRUE : FALSE;
}

HWND WinQueryHelpInstance(HWND hwndApp) {
    return hlp::QueryHelpInstance(hwndApp);
}
