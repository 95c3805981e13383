// The standard controls (entry field, list box, combo box, spin button,
// multi-line edit, notebook) and the dialog manager. The container is in pmcnr.h.
#pragma once

#include "pmwin.h"

// ---------------------------------------------------------------- classes
inline constexpr PCSZ WC_COMBOBOX = "#2";
inline constexpr PCSZ WC_ENTRYFIELD = "#6";
inline constexpr PCSZ WC_LISTBOX = "#7";
inline constexpr PCSZ WC_MLE = "#10";
inline constexpr PCSZ WC_SPINBUTTON = "#32";
inline constexpr PCSZ WC_NOTEBOOK = "#40";

// ---------------------------------------------------------------- entry field
inline constexpr ULONG ES_LEFT = 0x0000;
inline constexpr ULONG ES_CENTER = 0x0001;
inline constexpr ULONG ES_RIGHT = 0x0002;
inline constexpr ULONG ES_AUTOSCROLL = 0x0004;
inline constexpr ULONG ES_MARGIN = 0x0008;
inline constexpr ULONG ES_AUTOTAB = 0x0010;
inline constexpr ULONG ES_READONLY = 0x0020;
inline constexpr ULONG ES_COMMAND = 0x0040;
inline constexpr ULONG ES_UNREADABLE = 0x0080;

inline constexpr ULONG EM_QUERYCHANGED = 0x0140;
inline constexpr ULONG EM_QUERYSEL = 0x0141;
inline constexpr ULONG EM_SETSEL = 0x0142;
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
inline constexpr ULONG EM_CUT = 0x0144;
inline constexpr ULONG EM_COPY = 0x0145;
inline constexpr ULONG EM_CLEAR = 0x0146;
inline constexpr ULONG EM_PASTE = 0x0147;
inline constexpr ULONG EM_QUERYFIRSTCHAR = 0x0148;
inline constexpr ULONG EM_SETFIRSTCHAR = 0x0149;
inline constexpr ULONG EM_QUERYREADONLY = 0x014A;
inline constexpr ULONG EM_SETREADONLY = 0x014B;
inline constexpr ULONG EM_SETINSERTMODE = 0x014C;

inline constexpr USHORT EN_SETFOCUS = 0x0001;
inline constexpr USHORT EN_KILLFOCUS = 0x0002;
inline constexpr USHORT EN_CHANGE = 0x0004;
inline constexpr USHORT EN_SCROLL = 0x0008;
inline constexpr USHORT EN_MEMERROR = 0x0010;
inline constexpr USHORT EN_OVERFLOW = 0x0020;
inline constexpr USHORT EN_INSERTMODETOGGLE = 0x0040;

// Control data of an entry field: the text limit and the first selection.
struct ENTRYFDATA {
    USHORT cb;
    USHORT cchEditLimit;
    USHORT ichMinSel;
    USHORT ichMaxSel;
};
using PENTRYFDATA = ENTRYFDATA*;

// ---------------------------------------------------------------- list box
inline constexpr ULONG LS_MULTIPLESEL = 0x0001;
inline constexpr ULONG LS_OWNERDRAW = 0x0002;
inline constexpr ULONG LS_NOADJUSTPOS = 0x0004;
inline constexpr ULONG LS_HORZSCROLL = 0x0008;
inline constexpr ULONG LS_EXTENDEDSEL = 0x0010;

inline constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
inline constexpr ULONG LM_INSERTITEM = 0x0161;
inline constexpr ULONG LM_SETTOPINDEX = 0x0162;
inline constexpr ULONG LM_DELETEITEM = 0x0163;
inline constexpr ULONG LM_SELECTITEM = 0x0164;
inline constexpr ULONG LM_QUERYSELECTION = 0x0165;
inline constexpr ULONG LM_SETITEMTEXT = 0x0166;
inline constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
inline constexpr ULONG LM_QUERYITEMTEXT = 0x0168;
inline constexpr ULONG LM_SETITEMHANDLE = 0x0169;
inline constexpr ULONG LM_QUERYITEMHANDLE = 0x016A;
inline constexpr ULONG LM_SEARCHSTRING = 0x016B;
inline constexpr ULONG LM_QUERYTOPINDEX = 0x016D;
inline constexpr ULONG LM_DELETEALL = 0x016E;

inline constexpr USHORT LN_SELECT = 1;
inline constexpr USHORT LN_SETFOCUS = 2;
inline constexpr USHORT LN_KILLFOCUS = 3;
inline constexpr USHORT LN_SCROLL = 4;
inline constexpr USHORT LN_ENTER = 5;

// Item indexes are signed shorts in the message parameters.
inline constexpr SHORT LIT_CURSOR = -4;
inline constexpr SHORT LIT_ERROR = -3;
inline constexpr SHORT LIT_MEMERROR = -2;
inline constexpr SHORT LIT_NONE = -1;
inline constexpr SHORT LIT_FIRST = -1;
inline constexpr SHORT LIT_END = -1;
inline constexpr SHORT LIT_SORTASCENDING = -2;
inline constexpr SHORT LIT_SORTDESCENDING = -3;

// LM_SEARCHSTRING options (SHORT1 of mp1).
inline constexpr USHORT LSS_SUBSTRING = 0x0001;
inline constexpr USHORT LSS_PREFIX = 0x0002;
inline constexpr USHORT LSS_CASESENSITIVE = 0x0004;

// ---------------------------------------------------------------- combo box
inline constexpr ULONG CBS_SIMPLE = 0x0001;
inline constexpr ULONG CBS_DROPDOWN = 0x0002;
inline constexpr ULONG CBS_DROPDOWNLIST = 0x0004;

inline constexpr ULONG CBM_SHOWLIST = 0x0170;
inline constexpr ULONG CBM_HILITE = 0x0171;
inline constexpr ULONG CBM_ISLISTSHOWING = 0x0172;

inline constexpr USHORT CBN_EFCHANGE = 1;
inline constexpr USHORT CBN_EFSCROLL = 2;
inline constexpr USHORT CBN_MEMERROR = 3;
inline constexpr USHORT CBN_LBSELECT = 4;
inline constexpr USHORT CBN_LBSCROLL = 5;
inline constexpr USHORT CBN_SHOWLIST = 6;
inline constexpr USHORT CBN_ENTER = 7;

// ---------------------------------------------------------------- spin button
inline constexpr ULONG SPBS_ALLCHARACTERS = 0x0000;
inline constexpr ULONG SPBS_NUMERICONLY = 0x0001;
inline constexpr ULONG SPBS_READONLY = 0x0002;
inline constexpr ULONG SPBS_JUSTRIGHT = 0x0004;
inline constexpr ULONG SPBS_JUSTLEFT = 0x0008;
inline constexpr ULONG SPBS_JUSTCENTER = 0x000C;
inline constexpr ULONG SPBS_MASTER = 0x0010;
inline constexpr ULONG SPBS_SERVANT = 0x0000;
inline constexpr ULONG SPBS_NOBORDER = 0x0020;
inline constexpr ULONG SPBS_PADWITHZEROS = 0x0080;
inline constexpr ULONG SPBS_FASTSPIN = 0x0100;

inline constexpr ULONG SPBM_OVERRIDESETLIMITS = 0x0200;
inline constexpr ULONG SPBM_QUERYLIMITS = 0x0201;
inline constexpr ULONG SPBM_SETTEXTLIMIT = 0x0202;
inline constexpr ULONG SPBM_SPINUP = 0x0203;
inline constexpr ULONG SPBM_SPINDOWN = 0x0204;
inline constexpr ULONG SPBM_QUERYVALUE = 0x0205;
inline constexpr ULONG SPBM_SETARRAY = 0x0206;
inline constexpr ULONG SPBM_SETLIMITS = 0x0207;
inline constexpr ULONG SPBM_SETCURRENTVALUE = 0x0208;

inline constexpr USHORT SPBN_UPARROW = 0x020A;
inline constexpr USHORT SPBN_DOWNARROW = 0x020B;
inline constexpr USHORT SPBN_ENDSPIN = 0x020C;
inline constexpr USHORT SPBN_CHANGE = 0x020D;
inline constexpr USHORT SPBN_SETFOCUS = 0x020E;
inline constexpr USHORT SPBN_KILLFOCUS = 0x020F;

// SPBM_QUERYVALUE: mp1 points at the answer (a LONG, or a text buffer when
// SHORT1 of mp2 is its size); SHORT2 of mp2 says whether the typed text is taken.
inline constexpr USHORT SPBQ_UPDATEIFVALID = 0;
inline constexpr USHORT SPBQ_ALWAYSUPDATE = 1;
inline constexpr USHORT SPBQ_DONOTUPDATE = 3;

// ---------------------------------------------------------------- multi-line edit
inline constexpr ULONG MLS_WORDWRAP = 0x0001;
inline constexpr ULONG MLS_BORDER = 0x0002;
inline constexpr ULONG MLS_VSCROLL = 0x0004;
inline constexpr ULONG MLS_HSCROLL = 0x0008;
inline constexpr ULONG MLS_READONLY = 0x0010;
inline constexpr ULONG MLS_IGNORETAB = 0x0020;

inline constexpr ULONG MLM_SETTEXTLIMIT = 0x01B0;
inline constexpr ULONG MLM_QUERYTEXTLIMIT = 0x01B1;
inline constexpr ULONG MLM_SETFORMATRECT = 0x01B2;
inline constexpr ULONG MLM_QUERYFORMATRECT = 0x01B3;
inline constexpr ULONG MLM_SETREADONLY = 0x01B8;
inline constexpr ULONG MLM_QUERYREADONLY = 0x01B9;
inline constexpr ULONG MLM_QUERYLINECOUNT = 0x01BC;
inline constexpr ULONG MLM_CHARFROMLINE = 0x01BD;
inline constexpr ULONG MLM_LINEFROMCHAR = 0x01BE;
inline constexpr ULONG MLM_QUERYTEXTLENGTH = 0x01C0;
inline constexpr ULONG MLM_DELETE = 0x01C6;
inline constexpr ULONG MLM_INSERT = 0x01C9;
inline constexpr ULONG MLM_SETSEL = 0x01CA;
inline constexpr ULONG MLM_QUERYSEL = 0x01CB;
inline constexpr ULONG MLM_SETFIRSTCHAR = 0x01D1;
inline constexpr ULONG MLM_QUERYFIRSTCHAR = 0x01D2;

// MLM_SETFORMATRECT flags (mp2).
inline constexpr ULONG MLFFMTRECT_LIMITHORZ = 0x0001;
inline constexpr ULONG MLFFMTRECT_LIMITVERT = 0x0002;
inline constexpr ULONG MLFFMTRECT_MATCHWINDOW = 0x0010;

// MLM_QUERYSEL (SHORT1 of mp1).
inline constexpr USHORT MLFQS_MINMAXSEL = 0;
inline constexpr USHORT MLFQS_MINSEL = 1;
inline constexpr USHORT MLFQS_MAXSEL = 2;
inline constexpr USHORT MLFQS_ANCHORSEL = 3;
inline constexpr USHORT MLFQS_CURSORSEL = 4;

inline constexpr USHORT MLN_OVERFLOW = 0x0001;
inline constexpr USHORT MLN_VSCROLL = 0x0005;
inline constexpr USHORT MLN_HSCROLL = 0x0006;
inline constexpr USHORT MLN_CHANGE = 0x0007;
inline constexpr USHORT MLN_SETFOCUS = 0x0008;
inline constexpr USHORT MLN_KILLFOCUS = 0x0009;

// ---------------------------------------------------------------- notebook
inline constexpr ULONG BKS_BACKPAGESBR = 0x0001;
inline constexpr ULONG BKS_BACKPAGESBL = 0x0002;
inline constexpr ULONG BKS_BACKPAGESTR = 0x0004;
inline constexpr ULONG BKS_BACKPAGESTL = 0x0008;
inline constexpr ULONG BKS_MAJORTABRIGHT = 0x0010;
inline constexpr ULONG BKS_MAJORTABLEFT = 0x0020;
inline constexpr ULONG BKS_MAJORTABTOP = 0x0040;
inline constexpr ULONG BKS_MAJORTABBOTTOM = 0x0080;
inline constexpr ULONG BKS_SQUARETABS = 0x0000;
inline constexpr ULONG BKS_ROUNDEDTABS = 0x0100;
inline constexpr ULONG BKS_POLYGONTABS = 0x0200;
inline constexpr ULONG BKS_SOLIDBIND = 0x0000;
inline constexpr ULONG BKS_SPIRALBIND = 0x0400;
inline constexpr ULONG BKS_STATUSTEXTLEFT = 0x0000;
inline constexpr ULONG BKS_STATUSTEXTRIGHT = 0x1000;
inline constexpr ULONG BKS_STATUSTEXTCENTER = 0x2000;
inline constexpr ULONG BKS_TABTEXTLEFT = 0x0000;
inline constexpr ULONG BKS_TABTEXTRIGHT = 0x4000;
inline constexpr ULONG BKS_TABTEXTCENTER = 0x8000;

inline constexpr ULONG BKM_CALCPAGERECT = 0x0353;
inline constexpr ULONG BKM_DELETEPAGE = 0x0354;
inline constexpr ULONG BKM_INSERTPAGE = 0x0355;
inline constexpr ULONG BKM_TURNTOPAGE = 0x0357;
inline constexpr ULONG BKM_QUERYPAGECOUNT = 0x0358;
inline constexpr ULONG BKM_QUERYPAGEID = 0x0359;
inline constexpr ULONG BKM_QUERYPAGEDATA = 0x035A;
inline constexpr ULONG BKM_QUERYPAGEWINDOWHWND = 0x035B;
inline constexpr ULONG BKM_SETDIMENSIONS = 0x035E;
inline constexpr ULONG BKM_SETPAGEDATA = 0x035F;
inline constexpr ULONG BKM_SETPAGEWINDOWHWND = 0x0360;
inline constexpr ULONG BKM_SETSTATUSLINETEXT = 0x0361;
inline constexpr ULONG BKM_SETTABTEXT = 0x0363;
inline constexpr ULONG BKM_SETNOTEBOOKCOLORS = 0x0364;
inline constexpr ULONG BKM_QUERYPAGESTYLE = 0x0365;

inline constexpr USHORT BKN_PAGESELECTED = 130;
inline constexpr USHORT BKN_NEWPAGESIZE = 131;
inline constexpr USHORT BKN_HELP = 132;
inline constexpr USHORT BKN_PAGEDELETED = 133;
inline constexpr USHORT BKN_PAGESELECTEDPENDING = 134;

// BKM_INSERTPAGE: where (SHORT2 of mp2) and page style (SHORT1 of mp2).
inline constexpr USHORT BKA_FIRST = 0x0001;
inline constexpr USHORT BKA_LAST = 0x0002;
inline constexpr USHORT BKA_NEXT = 0x0004;
inline constexpr USHORT BKA_PREV = 0x0008;
inline constexpr USHORT BKA_TOP = 0x0010;
inline constexpr USHORT BKA_STATUSTEXTON = 0x0001;
inline constexpr USHORT BKA_MAJOR = 0x0040;
inline constexpr USHORT BKA_MINOR = 0x0080;
inline constexpr USHORT BKA_AUTOPAGESIZE = 0x0100;
inline constexpr USHORT BKA_END = 0x0200;
// BKM_DELETEPAGE scope.
inline constexpr USHORT BKA_SINGLE = 0x0002;
inline constexpr USHORT BKA_ALL = 0x0001;
// BKM_SETDIMENSIONS: which part (mp2).
inline constexpr USHORT BKA_MAJORTAB = 0x0001;
inline constexpr USHORT BKA_MINORTAB = 0x0002;
inline constexpr USHORT BKA_PAGEBUTTON = 0x0100;
// BKM_SETNOTEBOOKCOLORS: which area (mp2); mp1 is the colour or index.
inline constexpr ULONG BKA_BACKGROUNDPAGECOLORINDEX = 0x0001;
inline constexpr ULONG BKA_BACKGROUNDPAGECOLOR = 0x0002;
inline constexpr ULONG BKA_BACKGROUNDMAJORCOLORINDEX = 0x0003;
inline constexpr ULONG BKA_BACKGROUNDMAJORCOLOR = 0x0004;
inline constexpr ULONG BKA_BACKGROUNDMINORCOLORINDEX = 0x0005;
inline constexpr ULONG BKA_BACKGROUNDMINORCOLOR = 0x0006;
inline constexpr ULONG BKA_FOREGROUNDMAJORCOLORINDEX = 0x0007;
inline constexpr ULONG BKA_FOREGROUNDMAJORCOLOR = 0x0008;

// BKN_PAGESELECTED and BKN_PAGESELECTEDPENDING carry this (mp2).
struct PAGESELECTNOTIFY {
    HWND hwndBook;
    ULONG ulPageIdCur;
    ULONG ulPageIdNew;
};
using PPAGESELECTNOTIFY = PAGESELECTNOTIFY*;

// ---------------------------------------------------------------- dialogs
inline constexpr ULONG DID_OK = 1;
inline constexpr ULONG DID_CANCEL = 2;
inline constexpr ULONG DID_ERROR = 0xFFFF;

// Frame style bit of a dialog window (as FS_DLGBORDER of a frame).
inline constexpr ULONG FS_DLGBORDER = 0x00000004;

// WM_QUERYDLGCODE answers: what kind of control, for the dialog's keyboard rules.
inline constexpr ULONG DLGC_ENTRYFIELD = 0x0001;
inline constexpr ULONG DLGC_BUTTON = 0x0002;
inline constexpr ULONG DLGC_RADIOBUTTON = 0x0004;
inline constexpr ULONG DLGC_STATIC = 0x0008;
inline constexpr ULONG DLGC_DEFAULT = 0x0010;
inline constexpr ULONG DLGC_PUSHBUTTON = 0x0020;
inline constexpr ULONG DLGC_CHECKBOX = 0x0040;
inline constexpr ULONG DLGC_SCROLLBAR = 0x0080;
inline constexpr ULONG DLGC_MENU = 0x0100;
inline constexpr ULONG DLGC_TABONCLICK = 0x0200;
inline constexpr ULONG DLGC_MLE = 0x0400;

// WinEnumDlgItem
inline constexpr ULONG EDI_FIRSTTABITEM = 0;
inline constexpr ULONG EDI_LASTTABITEM = 1;
inline constexpr ULONG EDI_NEXTTABITEM = 2;
inline constexpr ULONG EDI_PREVTABITEM = 3;
inline constexpr ULONG EDI_FIRSTGROUPITEM = 4;
inline constexpr ULONG EDI_LASTGROUPITEM = 5;
inline constexpr ULONG EDI_NEXTGROUPITEM = 6;
inline constexpr ULONG EDI_PREVGROUPITEM = 7;

// A dialog template in memory, for WinCreateDlg. Rectangles are in pixels,
// relative to the lower-left corner of the dialog's interior, y up. The
// program's own dialogs are resources (pm/dialog/dialog_resource.h) that
// WinDlgBox and WinLoadDlg find by module and id.
struct DLGCONTROL {
    PCSZ pszClass;  // WC_BUTTON, WC_ENTRYFIELD, ... or a registered class name
    ULONG id;
    PCSZ pszText;
    LONG x;
    LONG y;
    LONG cx;
    LONG cy;
    ULONG flStyle;  // WS_VISIBLE, WS_TABSTOP, WS_GROUP, WS_DISABLED and the class's own
    PVOID pCtlData;
};

// The controls come in Z order, which is also the Tab order.
struct DLGTEMPLATE {
    ULONG idDlg;
    PCSZ pszTitle;
    LONG cx;
    LONG cy;
    ULONG flStyle;        // WS_VISIBLE and friends of the dialog frame
    ULONG flCreateFlags;  // FCF_TITLEBAR, FCF_SYSMENU, FCF_DLGBORDER, ...
    PCSZ pszFont;         // a "points.face" presentation font, or nullptr
    const DLGCONTROL* pControls;
    ULONG cControls;
};
using PDLGTEMPLATE = const DLGTEMPLATE*;

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
HWND WinCreateDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, PDLGTEMPLATE pdlgt,
                  PVOID pCreateParams);
ULONG WinProcessDlg(HWND hwndDlg);
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText);
LONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem);
BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned);
BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, PSHORT pResult, BOOL fSigned);
HWND WinEnumDlgItem(HWND hwndDlg, HWND hwnd, ULONG code);
BOOL WinEnableControl(HWND hwndDlg, ULONG id, BOOL fEnable);
BOOL WinCheckButton(HWND hwndDlg, ULONG id, USHORT usCheckState);
USHORT WinQueryButtonCheckstate(HWND hwndDlg, ULONG id);
