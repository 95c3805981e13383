// Windows, queues, messages, painting, input, frames and presentation parameters.
#pragma once

#include "types.h"

// ---------------------------------------------------------------- basics
// Calling-convention marker of window procedures; nothing on this platform.
#ifndef EXPENTRY
#define EXPENTRY
#endif

using PFNWP = MRESULT (*)(HWND, ULONG, MPARAM, MPARAM);
using PCCH = const char*;
using COLOR = LONG;

struct QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
};
using PQMSG = QMSG*;

struct SWP {
    ULONG fl;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
    ULONG ulReserved1;
    ULONG ulReserved2;
};
using PSWP = SWP*;

// Passed with WM_CREATE (mp2) to the new window's procedure.
struct CREATESTRUCT {
    PVOID pPresParams;
    PVOID pCtlData;
    ULONG id;
    HWND hwndInsertBehind;
    HWND hwndOwner;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    ULONG flStyle;
    PCSZ pszText;
    PCSZ pszClass;
    HWND hwndParent;
};
using PCREATESTRUCT = CREATESTRUCT*;

// Presentation parameters given at creation: a total size followed by entries
// of id, value size and value bytes.
struct PARAM {
    ULONG id;
    ULONG cb;
    BYTE ab[1];
};
struct PRESPARAMS {
    ULONG cb;
    PARAM aparam[1];
};
using PPRESPARAMS = PRESPARAMS*;

// WM_DRAWITEM: what an owner-drawn item asks its owner to paint.
struct OWNERITEM {
    HWND hwnd;
    HPS hps;
    ULONG fsState;
    ULONG fsAttribute;
    ULONG fsStateOld;
    ULONG fsAttributeOld;
    RECTL rclItem;
    LONG idItem;
    ULONG hItem;
    PVOID hItemData;
};
using POWNERITEM = OWNERITEM*;

// WM_SETWINDOWPARAMS / WM_QUERYWINDOWPARAMS (mp1): which parts are asked for
// in fsStatus, with the text's length and buffer.
struct WNDPARAMS {
    ULONG fsStatus;
    ULONG cchText;
    PSZ pszText;
    ULONG cbPresParams;
    PVOID pPresParams;
    ULONG cbCtlData;
    PVOID pCtlData;
};
using PWNDPARAMS = WNDPARAMS*;
inline constexpr ULONG WPM_TEXT = 0x0001;
inline constexpr ULONG WPM_CTLDATA = 0x0002;
inline constexpr ULONG WPM_PRESPARAMS = 0x0004;
inline constexpr ULONG WPM_CCHTEXT = 0x0008;
inline constexpr ULONG WPM_CBCTLDATA = 0x0010;
inline constexpr ULONG WPM_CBPRESPARAMS = 0x0020;

// ---------------------------------------------------------------- special windows
inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr HWND HWND_OBJECT = 2;
inline constexpr HWND HWND_TOP = 3;
inline constexpr HWND HWND_BOTTOM = 4;

// ---------------------------------------------------------------- messages
inline constexpr ULONG WM_NULL = 0x0000;
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_ENABLE = 0x0004;
inline constexpr ULONG WM_SHOW = 0x0005;
inline constexpr ULONG WM_MOVE = 0x0006;
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_ADJUSTWINDOWPOS = 0x0008;
inline constexpr ULONG WM_SETWINDOWPARAMS = 0x000A;
inline constexpr ULONG WM_QUERYWINDOWPARAMS = 0x000B;
inline constexpr ULONG WM_HITTEST = 0x000C;
inline constexpr ULONG WM_ACTIVATE = 0x000D;
inline constexpr ULONG WM_SETFOCUS = 0x000F;
inline constexpr ULONG WM_SETSELECTION = 0x0010;
inline constexpr ULONG WM_COMMAND = 0x0020;
inline constexpr ULONG WM_SYSCOMMAND = 0x0021;
inline constexpr ULONG WM_HELP = 0x0022;
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
inline constexpr ULONG WM_SYSCOLORCHANGE = 0x002B;
inline constexpr ULONG WM_APPTERMINATENOTIFY = 0x002E;
inline constexpr ULONG WM_PRESPARAMCHANGED = 0x002F;
inline constexpr ULONG WM_CONTROL = 0x0030;
inline constexpr ULONG WM_VSCROLL = 0x0031;
inline constexpr ULONG WM_HSCROLL = 0x0032;
inline constexpr ULONG WM_INITMENU = 0x0033;
inline constexpr ULONG WM_MENUSELECT = 0x0034;
inline constexpr ULONG WM_MENUEND = 0x0035;
inline constexpr ULONG WM_DRAWITEM = 0x0036;
inline constexpr ULONG WM_MEASUREITEM = 0x0037;
inline constexpr ULONG WM_CONTROLPOINTER = 0x0038;
inline constexpr ULONG WM_QUERYDLGCODE = 0x003A;
inline constexpr ULONG WM_INITDLG = 0x003B;
inline constexpr ULONG WM_MATCHMNEMONIC = 0x003D;
inline constexpr ULONG WM_FORMATFRAME = 0x0041;
inline constexpr ULONG WM_UPDATEFRAME = 0x0042;
inline constexpr ULONG WM_FOCUSCHANGE = 0x0043;
inline constexpr ULONG WM_MINMAXFRAME = 0x0046;
inline constexpr ULONG WM_SETICON = 0x0047;
inline constexpr ULONG WM_QUERYICON = 0x0048;
inline constexpr ULONG WM_SETACCELTABLE = 0x0049;
inline constexpr ULONG WM_QUERYACCELTABLE = 0x004A;
inline constexpr ULONG WM_TRANSLATEACCEL = 0x004B;
inline constexpr ULONG WM_ERASEBACKGROUND = 0x004F;
inline constexpr ULONG WM_CALCFRAMERECT = 0x0053;
inline constexpr ULONG WM_WINDOWPOSCHANGED = 0x0055;
inline constexpr ULONG WM_QUERYFRAMECTLCOUNT = 0x0059;
inline constexpr ULONG WM_MOUSEMOVE = 0x0070;
inline constexpr ULONG WM_BUTTON1DOWN = 0x0071;
inline constexpr ULONG WM_BUTTON1UP = 0x0072;
inline constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
inline constexpr ULONG WM_BUTTON2DOWN = 0x0074;
inline constexpr ULONG WM_BUTTON2UP = 0x0075;
inline constexpr ULONG WM_BUTTON2DBLCLK = 0x0076;
inline constexpr ULONG WM_BUTTON3DOWN = 0x0077;
inline constexpr ULONG WM_BUTTON3UP = 0x0078;
inline constexpr ULONG WM_BUTTON3DBLCLK = 0x0079;
inline constexpr ULONG WM_CHAR = 0x007A;
inline constexpr ULONG WM_BUTTON1MOTIONSTART = 0x0411;
inline constexpr ULONG WM_BUTTON1MOTIONEND = 0x0412;
inline constexpr ULONG WM_BUTTON1CLICK = 0x0413;
inline constexpr ULONG WM_BUTTON2MOTIONSTART = 0x0414;
inline constexpr ULONG WM_BUTTON2MOTIONEND = 0x0415;
inline constexpr ULONG WM_BUTTON2CLICK = 0x0416;
inline constexpr ULONG WM_BEGINDRAG = 0x0420;
inline constexpr ULONG WM_ENDDRAG = 0x0421;
inline constexpr ULONG WM_SINGLESELECT = 0x0422;
inline constexpr ULONG WM_OPEN = 0x0423;
inline constexpr ULONG WM_CONTEXTMENU = 0x0424;
inline constexpr ULONG WM_USER = 0x1000;

// WM_COMMAND sources (SHORT1FROMMP(mp2)).
inline constexpr USHORT CMDSRC_OTHER = 0;
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;

// WinPeekMsg
inline constexpr ULONG PM_NOREMOVE = 0x0000;
inline constexpr ULONG PM_REMOVE = 0x0001;

// ---------------------------------------------------------------- keyboard (WM_CHAR)
// mp1: SHORT1 = KC_ flags, CHAR3 = repeat count, CHAR4 = scan code;
// mp2: SHORT1 = character, SHORT2 = virtual key.
inline constexpr USHORT KC_NONE = 0x0000;
inline constexpr USHORT KC_CHAR = 0x0001;
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SCANCODE = 0x0004;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
inline constexpr USHORT KC_KEYUP = 0x0040;
inline constexpr USHORT KC_PREVDOWN = 0x0080;
inline constexpr USHORT KC_LONEKEY = 0x0100;

inline constexpr USHORT VK_BUTTON1 = 0x01;
inline constexpr USHORT VK_BUTTON2 = 0x02;
inline constexpr USHORT VK_BUTTON3 = 0x03;
inline constexpr USHORT VK_BREAK = 0x04;
inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
inline constexpr USHORT VK_BACKTAB = 0x07;
inline constexpr USHORT VK_NEWLINE = 0x08;
inline constexpr USHORT VK_SHIFT = 0x09;
inline constexpr USHORT VK_CTRL = 0x0A;
inline constexpr USHORT VK_ALT = 0x0B;
inline constexpr USHORT VK_ALTGRAF = 0x0C;
inline constexpr USHORT VK_PAUSE = 0x0D;
inline constexpr USHORT VK_CAPSLOCK = 0x0E;
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_PRINTSCRN = 0x19;
inline constexpr USHORT VK_INSERT = 0x1A;
inline constexpr USHORT VK_DELETE = 0x1B;
inline constexpr USHORT VK_SCRLLOCK = 0x1C;
inline constexpr USHORT VK_NUMLOCK = 0x1D;
inline constexpr USHORT VK_ENTER = 0x1E;
inline constexpr USHORT VK_SYSRQ = 0x1F;
inline constexpr USHORT VK_F1 = 0x20;
inline constexpr USHORT VK_F2 = 0x21;
inline constexpr USHORT VK_F3 = 0x22;
inline constexpr USHORT VK_F4 = 0x23;
inline constexpr USHORT VK_F5 = 0x24;
inline constexpr USHORT VK_F6 = 0x25;
inline constexpr USHORT VK_F7 = 0x26;
inline constexpr USHORT VK_F8 = 0x27;
inline constexpr USHORT VK_F9 = 0x28;
inline constexpr USHORT VK_F10 = 0x29;
inline constexpr USHORT VK_F11 = 0x2A;
inline constexpr USHORT VK_F12 = 0x2B;

// ---------------------------------------------------------------- window styles
inline constexpr ULONG WS_VISIBLE = 0x80000000;
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_CLIPCHILDREN = 0x20000000;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG WS_PARENTCLIP = 0x08000000;
inline constexpr ULONG WS_SAVEBITS = 0x04000000;
inline constexpr ULONG WS_SYNCPAINT = 0x02000000;
inline constexpr ULONG WS_MINIMIZED = 0x01000000;
inline constexpr ULONG WS_MAXIMIZED = 0x00800000;
inline constexpr ULONG WS_ANIMATE = 0x00400000;
inline constexpr ULONG WS_GROUP = 0x00010000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;
inline constexpr ULONG WS_MULTISELECT = 0x00040000;

// Class styles.
inline constexpr ULONG CS_MOVENOTIFY = 0x00000001;
inline constexpr ULONG CS_SIZEREDRAW = 0x00000004;
inline constexpr ULONG CS_HITTEST = 0x00000008;
inline constexpr ULONG CS_PUBLIC = 0x00000010;
inline constexpr ULONG CS_FRAME = 0x00000020;
inline constexpr ULONG CS_CLIPCHILDREN = 0x20000000;
inline constexpr ULONG CS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG CS_PARENTCLIP = 0x08000000;
inline constexpr ULONG CS_SAVEBITS = 0x04000000;
inline constexpr ULONG CS_SYNCPAINT = 0x02000000;

// ---------------------------------------------------------------- window words and relations
inline constexpr LONG QWL_USER = 0;
inline constexpr LONG QWS_ID = -1;
inline constexpr LONG QWL_STYLE = -2;
inline constexpr LONG QWP_PFNWP = -3;
inline constexpr LONG QWL_HMQ = -4;

inline constexpr LONG QW_NEXT = 0;
inline constexpr LONG QW_PREV = 1;
inline constexpr LONG QW_TOP = 2;
inline constexpr LONG QW_BOTTOM = 3;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;
inline constexpr LONG QW_NEXTTOP = 6;
inline constexpr LONG QW_PREVTOP = 7;
inline constexpr LONG QW_FRAMEOWNER = 8;

// ---------------------------------------------------------------- positions (WinSetWindowPos)
inline constexpr ULONG SWP_SIZE = 0x0001;
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_NOREDRAW = 0x0020;
inline constexpr ULONG SWP_NOADJUST = 0x0040;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;
inline constexpr ULONG SWP_DEACTIVATE = 0x0100;
inline constexpr ULONG SWP_EXTSTATECHANGE = 0x0200;
inline constexpr ULONG SWP_MINIMIZE = 0x0400;
inline constexpr ULONG SWP_MAXIMIZE = 0x0800;
inline constexpr ULONG SWP_RESTORE = 0x1000;
inline constexpr ULONG SWP_FOCUSACTIVATE = 0x2000;
inline constexpr ULONG SWP_FOCUSDEACTIVATE = 0x4000;

// ---------------------------------------------------------------- frames
inline constexpr ULONG FCF_TITLEBAR = 0x00000001;
inline constexpr ULONG FCF_SYSMENU = 0x00000002;
inline constexpr ULONG FCF_MENU = 0x00000004;
inline constexpr ULONG FCF_SIZEBORDER = 0x00000008;
inline constexpr ULONG FCF_MINBUTTON = 0x00000010;
inline constexpr ULONG FCF_MAXBUTTON = 0x00000020;
inline constexpr ULONG FCF_MINMAX = 0x00000030;
inline constexpr ULONG FCF_VERTSCROLL = 0x00000040;
inline constexpr ULONG FCF_HORZSCROLL = 0x00000080;
inline constexpr ULONG FCF_DLGBORDER = 0x00000100;
inline constexpr ULONG FCF_BORDER = 0x00000200;
inline constexpr ULONG FCF_SHELLPOSITION = 0x00000400;
inline constexpr ULONG FCF_TASKLIST = 0x00000800;
inline constexpr ULONG FCF_NOBYTEALIGN = 0x00001000;
inline constexpr ULONG FCF_NOMOVEWITHOWNER = 0x00002000;
inline constexpr ULONG FCF_ICON = 0x00004000;
inline constexpr ULONG FCF_ACCELTABLE = 0x00008000;
inline constexpr ULONG FCF_SYSMODAL = 0x00010000;
inline constexpr ULONG FCF_AUTOICON = 0x40000000;
inline constexpr ULONG FCF_STANDARD = 0x0000CC3F;

inline constexpr ULONG FID_SYSMENU = 0x8002;
inline constexpr ULONG FID_TITLEBAR = 0x8003;
inline constexpr ULONG FID_MINMAX = 0x8004;
inline constexpr ULONG FID_MENU = 0x8005;
inline constexpr ULONG FID_VERTSCROLL = 0x8006;
inline constexpr ULONG FID_HORZSCROLL = 0x8007;
inline constexpr ULONG FID_CLIENT = 0x8008;

// System commands (WM_SYSCOMMAND, and menu items with MIS_SYSCOMMAND).
inline constexpr USHORT SC_SIZE = 0x8000;
inline constexpr USHORT SC_MOVE = 0x8001;
inline constexpr USHORT SC_MINIMIZE = 0x8002;
inline constexpr USHORT SC_MAXIMIZE = 0x8003;
inline constexpr USHORT SC_CLOSE = 0x8004;
inline constexpr USHORT SC_RESTORE = 0x8008;

// ---------------------------------------------------------------- system values and pointers
inline constexpr LONG SV_CXVSCROLL = 3;
inline constexpr LONG SV_CYHSCROLL = 4;
inline constexpr LONG SV_CXBORDER = 9;
inline constexpr LONG SV_CYBORDER = 10;
inline constexpr LONG SV_CXSCREEN = 20;
inline constexpr LONG SV_CYSCREEN = 21;
inline constexpr LONG SV_CXPOINTER = 22;
inline constexpr LONG SV_CYPOINTER = 23;
inline constexpr LONG SV_CYTITLEBAR = 30;
inline constexpr LONG SV_CYMENU = 31;
inline constexpr LONG SV_CXICON = 38;
inline constexpr LONG SV_CYICON = 39;
inline constexpr LONG SV_DBLCLKTIME = 15;

inline constexpr LONG SPTR_ARROW = 1;
inline constexpr LONG SPTR_TEXT = 2;
inline constexpr LONG SPTR_WAIT = 3;
inline constexpr LONG SPTR_SIZE = 4;
inline constexpr LONG SPTR_MOVE = 5;
inline constexpr LONG SPTR_SIZENWSE = 6;
inline constexpr LONG SPTR_SIZENESW = 7;
inline constexpr LONG SPTR_SIZEWE = 8;
inline constexpr LONG SPTR_SIZENS = 9;
inline constexpr LONG SPTR_APPICON = 10;
inline constexpr LONG SPTR_ICONINFORMATION = 11;
inline constexpr LONG SPTR_ICONQUESTION = 12;
inline constexpr LONG SPTR_ICONERROR = 13;
inline constexpr LONG SPTR_ICONWARNING = 14;
inline constexpr LONG SPTR_ILLEGAL = 18;
inline constexpr LONG SPTR_FILE = 19;
inline constexpr LONG SPTR_FOLDER = 20;
inline constexpr LONG SPTR_MULTFILE = 21;
inline constexpr LONG SPTR_PROGRAM = 22;

// WinAlarm
inline constexpr ULONG WA_WARNING = 0;
inline constexpr ULONG WA_NOTE = 1;
inline constexpr ULONG WA_ERROR = 2;

// ---------------------------------------------------------------- colours
inline constexpr LONG CLR_ERROR = -255;
inline constexpr LONG CLR_FALSE = -5;
inline constexpr LONG CLR_TRUE = -4;
inline constexpr LONG CLR_DEFAULT = -3;
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_BROWN = 14;
inline constexpr LONG CLR_PALEGRAY = 15;

inline constexpr LONG SYSCLR_SHADOWHILITEBGND = -50;
inline constexpr LONG SYSCLR_SHADOWHILITEFGND = -49;
inline constexpr LONG SYSCLR_SHADOWTEXT = -48;
inline constexpr LONG SYSCLR_ENTRYFIELD = -47;
inline constexpr LONG SYSCLR_MENUDISABLEDTEXT = -46;
inline constexpr LONG SYSCLR_MENUHILITE = -45;
inline constexpr LONG SYSCLR_MENUHILITEBGND = -44;
inline constexpr LONG SYSCLR_PAGEBACKGROUND = -43;
inline constexpr LONG SYSCLR_FIELDBACKGROUND = -42;
inline constexpr LONG SYSCLR_BUTTONLIGHT = -41;
inline constexpr LONG SYSCLR_BUTTONMIDDLE = -40;
inline constexpr LONG SYSCLR_BUTTONDARK = -39;
inline constexpr LONG SYSCLR_BUTTONDEFAULT = -38;
inline constexpr LONG SYSCLR_TITLEBOTTOM = -37;
inline constexpr LONG SYSCLR_SHADOW = -36;
inline constexpr LONG SYSCLR_ICONTEXT = -35;
inline constexpr LONG SYSCLR_DIALOGBACKGROUND = -34;
inline constexpr LONG SYSCLR_HILITEFOREGROUND = -33;
inline constexpr LONG SYSCLR_HILITEBACKGROUND = -32;
inline constexpr LONG SYSCLR_INACTIVETITLETEXTBGND = -31;
inline constexpr LONG SYSCLR_ACTIVETITLETEXTBGND = -30;
inline constexpr LONG SYSCLR_INACTIVETITLETEXT = -29;
inline constexpr LONG SYSCLR_ACTIVETITLETEXT = -28;
inline constexpr LONG SYSCLR_OUTPUTTEXT = -27;
inline constexpr LONG SYSCLR_WINDOWSTATICTEXT = -26;
inline constexpr LONG SYSCLR_SCROLLBAR = -25;
inline constexpr LONG SYSCLR_BACKGROUND = -24;
inline constexpr LONG SYSCLR_ACTIVETITLE = -23;
inline constexpr LONG SYSCLR_INACTIVETITLE = -22;
inline constexpr LONG SYSCLR_MENU = -21;
inline constexpr LONG SYSCLR_WINDOW = -20;
inline constexpr LONG SYSCLR_WINDOWFRAME = -19;
inline constexpr LONG SYSCLR_MENUTEXT = -18;
inline constexpr LONG SYSCLR_WINDOWTEXT = -17;
inline constexpr LONG SYSCLR_TITLETEXT = -16;
inline constexpr LONG SYSCLR_ACTIVEBORDER = -15;
inline constexpr LONG SYSCLR_INACTIVEBORDER = -14;
inline constexpr LONG SYSCLR_APPWORKSPACE = -13;
inline constexpr LONG SYSCLR_HELPBACKGROUND = -12;
inline constexpr LONG SYSCLR_HELPTEXT = -11;
inline constexpr LONG SYSCLR_HELPHILITE = -10;

// ---------------------------------------------------------------- presentation parameters
// Colour values are 0xRRGGBB (stored as the bytes blue, green, red).
inline constexpr ULONG PP_FOREGROUNDCOLOR = 1;
inline constexpr ULONG PP_FOREGROUNDCOLORINDEX = 2;
inline constexpr ULONG PP_BACKGROUNDCOLOR = 3;
inline constexpr ULONG PP_BACKGROUNDCOLORINDEX = 4;
inline constexpr ULONG PP_HILITEFOREGROUNDCOLOR = 5;
inline constexpr ULONG PP_HILITEFOREGROUNDCOLORINDEX = 6;
inline constexpr ULONG PP_HILITEBACKGROUNDCOLOR = 7;
inline constexpr ULONG PP_HILITEBACKGROUNDCOLORINDEX = 8;
inline constexpr ULONG PP_DISABLEDFOREGROUNDCOLOR = 9;
inline constexpr ULONG PP_DISABLEDFOREGROUNDCOLORINDEX = 10;
inline constexpr ULONG PP_DISABLEDBACKGROUNDCOLOR = 11;
inline constexpr ULONG PP_DISABLEDBACKGROUNDCOLORINDEX = 12;
inline constexpr ULONG PP_BORDERCOLOR = 13;
inline constexpr ULONG PP_BORDERCOLORINDEX = 14;
inline constexpr ULONG PP_FONTNAMESIZE = 15;
inline constexpr ULONG PP_ACTIVECOLOR = 17;
inline constexpr ULONG PP_ACTIVECOLORINDEX = 18;
inline constexpr ULONG PP_INACTIVECOLOR = 19;
inline constexpr ULONG PP_INACTIVECOLORINDEX = 20;
inline constexpr ULONG PP_ACTIVETEXTFGNDCOLOR = 21;
inline constexpr ULONG PP_ACTIVETEXTBGNDCOLOR = 23;
inline constexpr ULONG PP_INACTIVETEXTFGNDCOLOR = 25;
inline constexpr ULONG PP_INACTIVETEXTBGNDCOLOR = 27;
inline constexpr ULONG PP_USER = 0x8000;

inline constexpr ULONG QPF_NOINHERIT = 0x0001;
inline constexpr ULONG QPF_ID1COLORINDEX = 0x0002;
inline constexpr ULONG QPF_ID2COLORINDEX = 0x0004;
inline constexpr ULONG QPF_PURERGBCOLOR = 0x0008;

// ---------------------------------------------------------------- drawing
inline constexpr ULONG DT_LEFT = 0x0000;
inline constexpr ULONG DT_QUERYEXTENT = 0x0002;
inline constexpr ULONG DT_UNDERSCORE = 0x0010;
inline constexpr ULONG DT_STRIKEOUT = 0x0020;
inline constexpr ULONG DT_TEXTATTRS = 0x0040;
inline constexpr ULONG DT_EXTERNALLEADING = 0x0080;
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_RIGHT = 0x0200;
inline constexpr ULONG DT_TOP = 0x0000;
inline constexpr ULONG DT_VCENTER = 0x0400;
inline constexpr ULONG DT_BOTTOM = 0x0800;
inline constexpr ULONG DT_HALFTONE = 0x1000;
inline constexpr ULONG DT_MNEMONIC = 0x2000;
inline constexpr ULONG DT_WORDBREAK = 0x4000;
inline constexpr ULONG DT_ERASERECT = 0x8000;

inline constexpr ULONG DB_PATCOPY = 0x0000;
inline constexpr ULONG DB_INTERIOR = 0x0008;
inline constexpr ULONG DB_AREAATTRS = 0x0010;
inline constexpr ULONG DB_STANDARD = 0x0100;
inline constexpr ULONG DB_DLGBORDER = 0x0200;

inline constexpr ULONG DP_NORMAL = 0x0000;
inline constexpr ULONG DP_HALFTONED = 0x0001;
inline constexpr ULONG DP_INVERTED = 0x0002;
inline constexpr ULONG DP_MINI = 0x0004;

// Background mixes.
inline constexpr LONG BM_DEFAULT = 0;
inline constexpr LONG BM_OR = 1;
inline constexpr LONG BM_OVERPAINT = 2;
inline constexpr LONG BM_LEAVEALONE = 5;

inline constexpr ULONG LCOL_RESET = 0x0001;
inline constexpr LONG LCOLF_DEFAULT = 0;
inline constexpr LONG LCOLF_INDRGB = 1;
inline constexpr LONG LCOLF_RGB = 3;

// ---------------------------------------------------------------- static and button controls
inline constexpr PCSZ WC_FRAME = "#1";
inline constexpr PCSZ WC_BUTTON = "#3";
inline constexpr PCSZ WC_STATIC = "#5";
inline constexpr PCSZ WC_TITLEBAR = "#9";

inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_GROUPBOX = 0x0002;
inline constexpr ULONG SS_ICON = 0x0003;
inline constexpr ULONG SS_BITMAP = 0x0004;
inline constexpr ULONG SS_FGNDRECT = 0x0005;
inline constexpr ULONG SS_HALFTONERECT = 0x0006;
inline constexpr ULONG SS_BKGNDRECT = 0x0007;
inline constexpr ULONG SS_FGNDFRAME = 0x0008;
inline constexpr ULONG SS_HALFTONEFRAME = 0x0009;
inline constexpr ULONG SS_BKGNDFRAME = 0x000A;
inline constexpr ULONG SS_SYSICON = 0x000B;
inline constexpr ULONG SS_AUTOSIZE = 0x0040;

inline constexpr ULONG BS_PUSHBUTTON = 0x0000;
inline constexpr ULONG BS_CHECKBOX = 0x0001;
inline constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
inline constexpr ULONG BS_RADIOBUTTON = 0x0003;
inline constexpr ULONG BS_AUTORADIOBUTTON = 0x0004;
inline constexpr ULONG BS_3STATE = 0x0005;
inline constexpr ULONG BS_AUTO3STATE = 0x0006;
inline constexpr ULONG BS_USERBUTTON = 0x0007;
inline constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
inline constexpr ULONG BS_TEXT = 0x0010;
inline constexpr ULONG BS_MINIICON = 0x0020;
inline constexpr ULONG BS_BITMAP = 0x0040;
inline constexpr ULONG BS_ICON = 0x0080;
inline constexpr ULONG BS_HELP = 0x0100;
inline constexpr ULONG BS_SYSCOMMAND = 0x0200;
inline constexpr ULONG BS_DEFAULT = 0x0400;
inline constexpr ULONG BS_NOPOINTERFOCUS = 0x0800;
inline constexpr ULONG BS_NOBORDER = 0x1000;
inline constexpr ULONG BS_NOCURSORSELECT = 0x2000;
inline constexpr ULONG BS_AUTOSIZE = 0x4000;

inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECKINDEX = 0x0121;
inline constexpr ULONG BM_QUERYHILITE = 0x0122;
inline constexpr ULONG BM_SETHILITE = 0x0123;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
inline constexpr ULONG BM_SETCHECK = 0x0125;
inline constexpr ULONG BM_SETDEFAULT = 0x0126;

inline constexpr USHORT BN_CLICKED = 1;
inline constexpr USHORT BN_DBLCLICKED = 2;
inline constexpr USHORT BN_PAINT = 3;

// Icon and bitmap buttons take their image from this control data.
struct BTNCDATA {
    USHORT cb;
    USHORT fsCheckState;
    USHORT fsHiliteState;
    LHANDLE hImage;
};
using PBTNCDATA = BTNCDATA*;

// ---------------------------------------------------------------- functions
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);
BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);
BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast,
                ULONG fl);
MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2);
HAB WinQueryAnchorBlock(HWND hwnd);

BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData);
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams);
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG styleClient, HMODULE hmod, ULONG idResources,
                        PHWND phwndClient);
BOOL WinDestroyWindow(HWND hwnd);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);
BOOL WinIsWindow(HAB hab, HWND hwnd);

HWND WinQueryWindow(HWND hwnd, LONG cmd);
HWND WinWindowFromID(HWND hwndParent, ULONG id);
HWND WinWindowFromPoint(HWND hwnd, PPOINTL pptl, BOOL fChildren);
BOOL WinIsChild(HWND hwnd, HWND hwndParent);
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner);
LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch);

ULONG WinQueryWindowULong(HWND hwnd, LONG index);
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us);
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
BOOL WinSetMultWindowPos(HAB hab, PSWP pswp, ULONG cswp);
BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest);
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer);
LONG WinQueryWindowTextLength(HWND hwnd);

ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

BOOL WinSetFocus(HWND hwndDesktop, HWND hwndNewFocus);
HWND WinQueryFocus(HWND hwndDesktop);
HWND WinQueryActiveWindow(HWND hwndDesktop);
BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd);
HWND WinQueryCapture(HWND hwndDesktop);
BOOL WinQueryPointerPos(HWND hwndDesktop, PPOINTL pptl);
BOOL WinSetPointer(HWND hwndDesktop, HPOINTER hptrNew);
HPOINTER WinQueryPointer(HWND hwndDesktop);
HPOINTER WinQuerySysPointer(HWND hwndDesktop, LONG iptr, BOOL fLoad);
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
BOOL WinDestroyPointer(HPOINTER hptr);
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);
BOOL WinAlarm(HWND hwndDesktop, ULONG rgfType);

BOOL WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren);
BOOL WinValidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren);
BOOL WinUpdateWindow(HWND hwnd);
HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);
BOOL WinEndPaint(HPS hps);
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
BOOL WinFillRect(HPS hps, PRECTL prcl, LONG lColor);
// Inverts every pixel of the rectangle; inverting twice restores it.
BOOL WinInvertRect(HPS hps, PRECTL prcl);
LONG WinDrawText(HPS hps, LONG cchText, PCCH lpchText, PRECTL prcl, LONG clrFore, LONG clrBack,
                 ULONG flCmd);
BOOL WinDrawBorder(HPS hps, PRECTL prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack, ULONG flCmd);
BOOL WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs);
BOOL GpiSetBackMix(HPS hps, LONG lMixMode);
// With LCOLF_RGB the presentation space takes colours as 0xRRGGBB values
// instead of CLR_ indexes (SYSCLR_ values keep working).
BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount,
                            PLONG alTable);
BOOL GpiSetColor(HPS hps, LONG lColor);
BOOL GpiSetBackColor(HPS hps, LONG lColor);
BOOL GpiMove(HPS hps, PPOINTL pptl);
LONG GpiLine(HPS hps, PPOINTL pptl);
LONG GpiCharStringAt(HPS hps, PPOINTL pptl, LONG lCount, PCCH pchString);

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf,
                        ULONG fs);
BOOL WinRemovePresParam(HWND hwnd, ULONG id);

BOOL WinStoreWindowPos(PCSZ pszAppName, PCSZ pszKeyName, HWND hwnd);
BOOL WinRestoreWindowPos(PCSZ pszAppName, PCSZ pszKeyName, HWND hwnd);

// On a thread with a message queue: waits for the event semaphore and serves
// the messages sent to this thread meanwhile (posted ones wait for WinGetMsg);
// elsewhere the same as DosWaitEventSem.
APIRET WinWaitEventSem(HEV hev, ULONG ulTimeout);
