// The help manager.
#pragma once

#include "types.h"

// A help subtable is an array of USHORT: the entry size in USHORTs (2), then
// pairs of item id and help panel id, ended by a zero item id.
using HELPSUBTABLE = USHORT;
using PHELPSUBTABLE = HELPSUBTABLE*;

// One window of a help table; the table ends with a zero idAppWindow.
struct HELPTABLE {
    USHORT idAppWindow;
    PHELPSUBTABLE phstHelpSubTable;
    USHORT idExtPanel;
};
using PHELPTABLE = HELPTABLE*;

struct HELPINIT {
    ULONG cb;
    ULONG ulReturnCode;
    PSZ pszTutorialName;
    // Either a table in memory or, as HELPTABLE_RESOURCE(id) gives it, the id
    // of a help table among the resources of hmodHelpTableModule.
    PHELPTABLE phtHelpTable;
    HMODULE hmodHelpTableModule;
    HMODULE hmodAccelActionBarModule;
    ULONG idAccelTable;
    ULONG idActionBar;
    PSZ pszHelpWindowTitle;
    ULONG fShowPanelId;
    PSZ pszHelpLibraryName;
};
using PHELPINIT = HELPINIT*;

// The OS/2 way of naming a help table resource in HELPINIT: the id in the low
// word, 0xFFFF in the high word.
inline PHELPTABLE HELPTABLE_RESOURCE(USHORT id) {
    return reinterpret_cast<PHELPTABLE>(static_cast<std::uintptr_t>(0xFFFF0000u | id));
}

inline constexpr ULONG CMIC_HIDE_PANEL_ID = 0x0000;
inline constexpr ULONG CMIC_SHOW_PANEL_ID = 0x0001;
inline constexpr ULONG CMIC_TOGGLE_PANEL_ID = 0x0002;

// HM_DISPLAY_HELP mp2: how mp1 names the panel.
inline constexpr USHORT HM_RESOURCEID = 0;
inline constexpr USHORT HM_PANELNAME = 1;

// Messages to a help instance, and those it sends to the application.
inline constexpr ULONG HM_MSG_BASE = 0x0220;
inline constexpr ULONG HM_DISMISS_WINDOW = 0x0221;
inline constexpr ULONG HM_DISPLAY_HELP = 0x0222;
inline constexpr ULONG HM_EXT_HELP = 0x0223;
inline constexpr ULONG HM_GENERAL_HELP = HM_EXT_HELP;
inline constexpr ULONG HM_SET_ACTIVE_WINDOW = 0x0224;
inline constexpr ULONG HM_LOAD_HELP_TABLE = 0x0225;
inline constexpr ULONG HM_CREATE_HELP_TABLE = 0x0226;
inline constexpr ULONG HM_SET_HELP_WINDOW_TITLE = 0x0227;
inline constexpr ULONG HM_SET_SHOW_PANEL_ID = 0x0228;
inline constexpr ULONG HM_REPLACE_HELP_FOR_HELP = 0x0229;
inline constexpr ULONG HM_REPLACE_USING_HELP = HM_REPLACE_HELP_FOR_HELP;
inline constexpr ULONG HM_HELP_INDEX = 0x022A;
inline constexpr ULONG HM_HELP_CONTENTS = 0x022B;
inline constexpr ULONG HM_KEYS_HELP = 0x022C;
inline constexpr ULONG HM_SET_HELP_LIBRARY_NAME = 0x022D;
inline constexpr ULONG HM_ERROR = 0x022E;
inline constexpr ULONG HM_HELPSUBITEM_NOT_FOUND = 0x022F;
inline constexpr ULONG HM_QUERY_KEYS_HELP = 0x0230;
inline constexpr ULONG HM_TUTORIAL = 0x0231;
inline constexpr ULONG HM_EXT_HELP_UNDEFINED = 0x0232;
inline constexpr ULONG HM_ACTIONBAR_COMMAND = 0x0233;
inline constexpr ULONG HM_INFORM = 0x0234;

// HM_HELPSUBITEM_NOT_FOUND mp1: where help was asked for. With HLPM_MENU,
// mp2 holds the pull-down's id and the item's id (0xFFFF for none).
inline constexpr SHORT HLPM_FRAME = -1;
inline constexpr SHORT HLPM_WINDOW = -2;
inline constexpr SHORT HLPM_MENU = -3;

// HELPINIT.ulReturnCode and HM_ERROR codes.
inline constexpr ULONG HMERR_NO_ERROR = 0x00000000;
inline constexpr ULONG HMERR_INVALID_ASSOC_APP_WND = 0x00001002;
inline constexpr ULONG HMERR_INVALID_HELP_INSTANCE_HDL = 0x00001006;
inline constexpr ULONG HMERR_HELPTABLE_UNDEFINE = 0x00001009;
inline constexpr ULONG HMERR_HELPITEM_NOT_FOUND = 0x0000100B;
inline constexpr ULONG HMERR_OPEN_LIB_FILE = 0x00002003;

// Returns NULLHANDLE (and sets phinitHMInitStructure->ulReturnCode) when a
// help library of pszHelpLibraryName is in none of: the current directory,
// the program's directory, the directories of the HELP environment variable.
// A help table resource that is not registered gives an instance without
// panels and ulReturnCode HMERR_HELPTABLE_UNDEFINE.
HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure);
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
// hwndApp NULLHANDLE ends the association of the instance's current window.
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
HWND WinQueryHelpInstance(HWND hwndApp);
