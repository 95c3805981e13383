// Menus, accelerator tables and message boxes.
#pragma once

#include "pmwin.h"
#include "types.h"

// ---------------------------------------------------------------- menus
inline constexpr PCSZ WC_MENU = "#4";

// Menu item styles.
inline constexpr USHORT MIS_TEXT = 0x0001;
inline constexpr USHORT MIS_BITMAP = 0x0002;
inline constexpr USHORT MIS_SEPARATOR = 0x0004;
inline constexpr USHORT MIS_OWNERDRAW = 0x0008;
inline constexpr USHORT MIS_SUBMENU = 0x0010;
inline constexpr USHORT MIS_MULTMENU = 0x0020;
inline constexpr USHORT MIS_SYSCOMMAND = 0x0040;
inline constexpr USHORT MIS_HELP = 0x0080;
inline constexpr USHORT MIS_STATIC = 0x0100;
inline constexpr USHORT MIS_BUTTONSEPARATOR = 0x0200;
inline constexpr USHORT MIS_BREAK = 0x0400;
inline constexpr USHORT MIS_BREAKSEPARATOR = 0x0800;

// Menu item attributes.
inline constexpr USHORT MIA_NODISMISS = 0x0020;
inline constexpr USHORT MIA_FRAMED = 0x1000;
inline constexpr USHORT MIA_CHECKED = 0x2000;
inline constexpr USHORT MIA_DISABLED = 0x4000;
inline constexpr USHORT MIA_HILITED = 0x8000;

// Menu item positions and failures.
inline constexpr SHORT MIT_END = -1;
inline constexpr SHORT MIT_NONE = -1;
inline constexpr SHORT MIT_MEMERROR = -1;
inline constexpr SHORT MIT_ERROR = -1;
inline constexpr SHORT MIT_FIRST = -2;
inline constexpr SHORT MIT_LAST = -3;

// Menu messages. Items are addressed by id; mp1's high word TRUE (where a
// message has it) searches submenus too.
inline constexpr ULONG MM_INSERTITEM = 0x0180;
inline constexpr ULONG MM_DELETEITEM = 0x0181;
inline constexpr ULONG MM_QUERYITEM = 0x0182;
inline constexpr ULONG MM_SETITEM = 0x0183;
inline constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
inline constexpr ULONG MM_STARTMENUMODE = 0x0185;
inline constexpr ULONG MM_ENDMENUMODE = 0x0186;
inline constexpr ULONG MM_REMOVEITEM = 0x0188;
inline constexpr ULONG MM_SELECTITEM = 0x0189;
inline constexpr ULONG MM_QUERYSELITEMID = 0x018A;
inline constexpr ULONG MM_QUERYITEMTEXT = 0x018B;
inline constexpr ULONG MM_QUERYITEMTEXTLENGTH = 0x018C;
inline constexpr ULONG MM_SETITEMHANDLE = 0x018D;
inline constexpr ULONG MM_SETITEMTEXT = 0x018E;
inline constexpr ULONG MM_ITEMPOSITIONFROMID = 0x018F;
inline constexpr ULONG MM_ITEMIDFROMPOSITION = 0x0190;
inline constexpr ULONG MM_QUERYITEMATTR = 0x0191;
inline constexpr ULONG MM_SETITEMATTR = 0x0192;
inline constexpr ULONG MM_ISITEMVALID = 0x0193;
inline constexpr ULONG MM_QUERYITEMRECT = 0x0194;

// One item, as MM_INSERTITEM takes it and MM_QUERYITEM fills it.
struct MENUITEM {
    SHORT iPosition;
    USHORT afStyle;
    USHORT afAttribute;
    USHORT id;
    HWND hwndSubMenu;
    ULONG hItem;
};
using PMENUITEM = MENUITEM*;

// WinPopupMenu flags.
inline constexpr ULONG PU_NONE = 0x0000;
inline constexpr ULONG PU_POSITIONONITEM = 0x0001;
inline constexpr ULONG PU_HCONSTRAIN = 0x0002;
inline constexpr ULONG PU_VCONSTRAIN = 0x0004;
inline constexpr ULONG PU_MOUSEBUTTON1DOWN = 0x0008;
inline constexpr ULONG PU_MOUSEBUTTON2DOWN = 0x0010;
inline constexpr ULONG PU_MOUSEBUTTON3DOWN = 0x0018;
inline constexpr ULONG PU_SELECTITEM = 0x0020;
inline constexpr ULONG PU_MOUSEBUTTON1 = 0x0040;
inline constexpr ULONG PU_MOUSEBUTTON2 = 0x0080;
inline constexpr ULONG PU_MOUSEBUTTON3 = 0x0100;
inline constexpr ULONG PU_KEYBOARD = 0x0200;

// Loads menu resource idMenu (hmod NULLHANDLE: the program's own resources)
// as a menu window owned by hwndFrame; a frame gets it as FID_MENU.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);
// Shows hwndMenu as a pop-up at (x, y) in hwndParent's coordinates and
// returns at once; the chosen item reaches hwndOwner as WM_COMMAND.
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs);

// ---------------------------------------------------------------- accelerators
using HACCEL = LHANDLE;

inline constexpr USHORT AF_CHAR = 0x0001;
inline constexpr USHORT AF_VIRTUALKEY = 0x0002;
inline constexpr USHORT AF_SCANCODE = 0x0004;
inline constexpr USHORT AF_SHIFT = 0x0008;
inline constexpr USHORT AF_CONTROL = 0x0010;
inline constexpr USHORT AF_ALT = 0x0020;
inline constexpr USHORT AF_LONEKEY = 0x0040;
inline constexpr USHORT AF_SYSCOMMAND = 0x0100;
inline constexpr USHORT AF_HELP = 0x0200;

struct ACCEL {
    USHORT fs;
    USHORT key;
    USHORT cmd;
};
using PACCEL = ACCEL*;

struct ACCELTABLE {
    USHORT cAccel;
    USHORT codepage;
    ACCEL aaccel[1];
};
using PACCELTABLE = ACCELTABLE*;

HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
HACCEL WinCreateAccelTable(HAB hab, PACCELTABLE pAccelTable);
BOOL WinDestroyAccelTable(HACCEL haccel);
// Copies the table into pAccelTable (cbCopyMax bytes at most) and returns the
// size of the whole table in bytes.
ULONG WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable, ULONG cbCopyMax);
// hwndFrame NULLHANDLE: the queue's table, consulted for every window of the
// calling thread.
BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
HACCEL WinQueryAccelTable(HAB hab, HWND hwndFrame);
// Turns a WM_CHAR in *pqmsg that matches an entry of haccel into WM_COMMAND,
// WM_SYSCOMMAND or WM_HELP addressed to hwnd's client (the frame's client,
// else hwnd), with CMDSRC_ACCELERATOR; TRUE when it did.
BOOL WinTranslateAccel(HAB hab, HWND hwnd, HACCEL haccel, PQMSG pqmsg);

// ---------------------------------------------------------------- message boxes
inline constexpr ULONG MB_OK = 0x0000;
inline constexpr ULONG MB_OKCANCEL = 0x0001;
inline constexpr ULONG MB_RETRYCANCEL = 0x0002;
inline constexpr ULONG MB_ABORTRETRYIGNORE = 0x0003;
inline constexpr ULONG MB_YESNO = 0x0004;
inline constexpr ULONG MB_YESNOCANCEL = 0x0005;
inline constexpr ULONG MB_CANCEL = 0x0006;
inline constexpr ULONG MB_ENTER = 0x0007;
inline constexpr ULONG MB_ENTERCANCEL = 0x0008;

inline constexpr ULONG MB_NOICON = 0x0000;
inline constexpr ULONG MB_ICONQUESTION = 0x0010;
inline constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
inline constexpr ULONG MB_ICONASTERISK = 0x0030;
inline constexpr ULONG MB_ICONHAND = 0x0040;
inline constexpr ULONG MB_CUANOTIFICATION = 0x0000;
inline constexpr ULONG MB_QUERY = MB_ICONQUESTION;
inline constexpr ULONG MB_WARNING = MB_ICONEXCLAMATION;
inline constexpr ULONG MB_CUAWARNING = MB_ICONEXCLAMATION;
inline constexpr ULONG MB_INFORMATION = MB_ICONASTERISK;
inline constexpr ULONG MB_CRITICAL = MB_ICONHAND;
inline constexpr ULONG MB_CUACRITICAL = MB_ICONHAND;
inline constexpr ULONG MB_ERROR = MB_ICONHAND;

inline constexpr ULONG MB_DEFBUTTON1 = 0x0000;
inline constexpr ULONG MB_DEFBUTTON2 = 0x0100;
inline constexpr ULONG MB_DEFBUTTON3 = 0x0200;

inline constexpr ULONG MB_APPLMODAL = 0x0000;
inline constexpr ULONG MB_SYSTEMMODAL = 0x1000;
inline constexpr ULONG MB_HELP = 0x2000;
inline constexpr ULONG MB_MOVEABLE = 0x4000;

inline constexpr ULONG MBID_OK = 1;
inline constexpr ULONG MBID_CANCEL = 2;
inline constexpr ULONG MBID_ABORT = 3;
inline constexpr ULONG MBID_RETRY = 4;
inline constexpr ULONG MBID_IGNORE = 5;
inline constexpr ULONG MBID_YES = 6;
inline constexpr ULONG MBID_NO = 7;
inline constexpr ULONG MBID_HELP = 8;
inline constexpr ULONG MBID_ENTER = 9;
inline constexpr ULONG MBID_ERROR = 0xFFFF;

// Shows a modal message box on the calling thread, owned by and centred on
// hwndOwner; "\n" in pszText breaks lines. Returns the MBID_ of the button
// pressed (MBID_CANCEL for Esc when the box has a Cancel button), MBID_ERROR
// when it cannot be shown.
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow,
                    ULONG flStyle);
