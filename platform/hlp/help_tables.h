// Help tables: which help panel belongs to which window and item. The program
// declares them as resources (HELPTABLE with HELPITEMs naming HELPSUBTABLEs of
// item/panel pairs) or passes an OS/2 HELPTABLE array in HELPINIT.
#pragma once

#include <os2.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace hlp {

struct HelpItem {
    USHORT windowId = 0;       // id of the application window (a frame or dialog)
    USHORT subtableId = 0;     // the HELPSUBTABLE resource of its items
    USHORT extendedPanel = 0;  // the panel of HM_EXT_HELP for that window
};

struct HelpSubitem {
    USHORT itemId = 0;  // a command, control or menu id
    USHORT panelId = 0;
};

void RegisterHelpTableResource(HMODULE hmod, ULONG id, std::vector<HelpItem> items);
void RegisterHelpSubtableResource(HMODULE hmod, ULONG id, std::vector<HelpSubitem> subitems);

// A help table with its subtables looked up.
struct WindowHelp {
    USHORT extendedPanel = 0;
    std::map<USHORT, USHORT> panels;  // item id to panel
};

class HelpTable {
  public:
    // From HELPINIT: a resource id (HELPTABLE_RESOURCE) or an array in memory.
    // nullopt when a named resource is not registered.
    static std::optional<HelpTable> FromInit(PHELPTABLE table, HMODULE hmod);

    const WindowHelp* ForWindow(USHORT windowId) const;
    std::optional<USHORT> PanelOf(USHORT windowId, USHORT itemId) const;
    // Every panel the table names: extended help and items' panels.
    std::set<USHORT> Panels() const;

  private:
    std::map<USHORT, WindowHelp> windows_;
};

}  // namespace hlp
