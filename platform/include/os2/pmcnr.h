// The container control (WC_CONTAINER): records, views, details columns, tree.
//
// A container is touched only on the thread that created it; other threads
// change its records through WinSendMsg, which runs the request there.
#pragma once

#include "pmwin.h"

inline constexpr PCSZ WC_CONTAINER = "#37";

// Registers WC_CONTAINER for the process; safe to call from any thread, any
// number of times. Start-up (or a test) calls it before the first container.
BOOL ContainerRegisterClass(HAB hab);

// ---------------------------------------------------------------- styles
inline constexpr ULONG CCS_EXTENDSEL = 0x0001;
inline constexpr ULONG CCS_MULTIPLESEL = 0x0002;
inline constexpr ULONG CCS_SINGLESEL = 0x0004;
inline constexpr ULONG CCS_AUTOPOSITION = 0x0008;
inline constexpr ULONG CCS_VERIFYPOINTERS = 0x0010;
inline constexpr ULONG CCS_READONLY = 0x0020;
inline constexpr ULONG CCS_MINIRECORDCORE = 0x0040;

// ---------------------------------------------------------------- messages
inline constexpr ULONG CM_ALLOCDETAILFIELDINFO = 0x0330;
inline constexpr ULONG CM_ALLOCRECORD = 0x0331;
inline constexpr ULONG CM_FREEDETAILFIELDINFO = 0x0335;
inline constexpr ULONG CM_FREERECORD = 0x0336;
inline constexpr ULONG CM_INSERTDETAILFIELDINFO = 0x0338;
inline constexpr ULONG CM_INSERTRECORD = 0x0339;
inline constexpr ULONG CM_INVALIDATEDETAILFIELDINFO = 0x033A;
inline constexpr ULONG CM_INVALIDATERECORD = 0x033B;
inline constexpr ULONG CM_QUERYCNRINFO = 0x033D;
inline constexpr ULONG CM_QUERYDETAILFIELDINFO = 0x033E;
inline constexpr ULONG CM_QUERYRECORD = 0x0340;
inline constexpr ULONG CM_QUERYRECORDEMPHASIS = 0x0341;
inline constexpr ULONG CM_QUERYRECORDFROMRECT = 0x0342;
inline constexpr ULONG CM_QUERYRECORDRECT = 0x0343;
inline constexpr ULONG CM_QUERYVIEWPORTRECT = 0x0344;
inline constexpr ULONG CM_REMOVEDETAILFIELDINFO = 0x0345;
inline constexpr ULONG CM_REMOVERECORD = 0x0346;
inline constexpr ULONG CM_SCROLLWINDOW = 0x0347;
inline constexpr ULONG CM_SEARCHSTRING = 0x0348;
inline constexpr ULONG CM_SETCNRINFO = 0x0349;
inline constexpr ULONG CM_SETRECORDEMPHASIS = 0x034A;
inline constexpr ULONG CM_SORTRECORD = 0x034B;
inline constexpr ULONG CM_COLLAPSETREE = 0x034E;
inline constexpr ULONG CM_EXPANDTREE = 0x034F;

// ---------------------------------------------------------------- notifications (WM_CONTROL high
// word)
inline constexpr USHORT CN_DRAGLEAVE = 102;
inline constexpr USHORT CN_DRAGOVER = 103;
inline constexpr USHORT CN_DROP = 104;
inline constexpr USHORT CN_ENTER = 106;
inline constexpr USHORT CN_INITDRAG = 107;
inline constexpr USHORT CN_EMPHASIS = 108;
inline constexpr USHORT CN_KILLFOCUS = 109;
inline constexpr USHORT CN_SETFOCUS = 110;
inline constexpr USHORT CN_COLLAPSETREE = 115;
inline constexpr USHORT CN_EXPANDTREE = 116;
inline constexpr USHORT CN_HELP = 117;
inline constexpr USHORT CN_CONTEXTMENU = 118;

// ---------------------------------------------------------------- views and attributes
// (flWindowAttr)
inline constexpr ULONG CV_TEXT = 0x00000001;
inline constexpr ULONG CV_NAME = 0x00000002;
inline constexpr ULONG CV_ICON = 0x00000004;
inline constexpr ULONG CV_DETAIL = 0x00000008;
inline constexpr ULONG CV_FLOW = 0x00000010;
inline constexpr ULONG CV_MINI = 0x00000020;
inline constexpr ULONG CV_TREE = 0x00000040;

inline constexpr ULONG CA_CONTAINERTITLE = 0x00000200;
inline constexpr ULONG CA_TITLESEPARATOR = 0x00000400;
inline constexpr ULONG CA_TITLELEFT = 0x00000800;
inline constexpr ULONG CA_TITLERIGHT = 0x00001000;
inline constexpr ULONG CA_TITLECENTER = 0x00002000;
inline constexpr ULONG CA_OWNERDRAW = 0x00004000;
inline constexpr ULONG CA_DETAILSVIEWTITLES = 0x00008000;
inline constexpr ULONG CA_TITLEREADONLY = 0x00080000;
inline constexpr ULONG CA_TREELINE = 0x00400000;

// ---------------------------------------------------------------- record attributes (flRecordAttr)
inline constexpr ULONG CRA_SELECTED = 0x00000001;
inline constexpr ULONG CRA_TARGET = 0x00000002;
inline constexpr ULONG CRA_CURSORED = 0x00000004;
inline constexpr ULONG CRA_INUSE = 0x00000008;
inline constexpr ULONG CRA_FILTERED = 0x00000010;
inline constexpr ULONG CRA_DROPONABLE = 0x00000020;
inline constexpr ULONG CRA_RECORDREADONLY = 0x00000040;
inline constexpr ULONG CRA_READONLY = CRA_RECORDREADONLY;
inline constexpr ULONG CRA_EXPANDED = 0x00000080;
inline constexpr ULONG CRA_COLLAPSED = 0x00000100;
inline constexpr ULONG CRA_SOURCE = 0x00004000;

// ---------------------------------------------------------------- CMA_ flags, by the message that
// takes them Insertion order (RECORDINSERT.pRecordOrder, FIELDINFOINSERT.pFieldInfoOrder) and
// CM_QUERYRECORD / CM_QUERYRECORDEMPHASIS starting points.
inline constexpr ULONG CMA_FIRST = 0x0010;
inline constexpr ULONG CMA_LAST = 0x0020;
inline constexpr ULONG CMA_END = 0x0040;
inline constexpr ULONG CMA_PREV = 0x0080;
inline constexpr ULONG CMA_NEXT = 0x0100;
// CM_QUERYRECORD relations and search order.
inline constexpr ULONG CMA_PARENT = 0x0001;
inline constexpr ULONG CMA_FIRSTCHILD = 0x0002;
inline constexpr ULONG CMA_LASTCHILD = 0x0004;
inline constexpr ULONG CMA_ITEMORDER = 0x0001;
inline constexpr ULONG CMA_ZORDER = 0x0008;
// RECORDINSERT.zOrder
inline constexpr ULONG CMA_TOP = 0x0001;
inline constexpr ULONG CMA_BOTTOM = 0x0002;
// CM_REMOVERECORD, CM_REMOVEDETAILFIELDINFO, CM_INVALIDATERECORD
inline constexpr USHORT CMA_FREE = 0x0001;
inline constexpr USHORT CMA_INVALIDATE = 0x0002;
inline constexpr USHORT CMA_REPOSITION = 0x0004;
inline constexpr USHORT CMA_NOREPOSITION = 0x0008;
inline constexpr USHORT CMA_ERASE = 0x0010;
inline constexpr USHORT CMA_TEXTCHANGED = 0x0020;
// CM_SCROLLWINDOW
inline constexpr USHORT CMA_HORIZONTAL = 0x0200;
inline constexpr USHORT CMA_VERTICAL = 0x0400;
// CM_QUERYRECORDRECT extent, OWNERITEM.hItem of WM_DRAWITEM
inline constexpr ULONG CMA_ICON = 0x0800;
inline constexpr ULONG CMA_TEXT = 0x1000;
inline constexpr ULONG CMA_PARTIAL = 0x2000;
inline constexpr ULONG CMA_COMPLETE = 0x4000;
// CM_QUERYVIEWPORTRECT
inline constexpr USHORT CMA_WINDOW = 0x0002;
inline constexpr USHORT CMA_WORKSPACE = 0x0004;

// CM_SETCNRINFO / CM_QUERYCNRINFO: which CNRINFO fields are set.
inline constexpr ULONG CMA_PSORTRECORD = 0x0001;
inline constexpr ULONG CMA_PFIELDINFOLAST = 0x0002;
inline constexpr ULONG CMA_PFIELDINFOOBJECT = 0x0004;
inline constexpr ULONG CMA_CNRTITLE = 0x0008;
inline constexpr ULONG CMA_FLWINDOWATTR = 0x0010;
inline constexpr ULONG CMA_PTLORIGIN = 0x0020;
inline constexpr ULONG CMA_DELTA = 0x0040;
inline constexpr ULONG CMA_SLBITMAPORICON = 0x0080;
inline constexpr ULONG CMA_SLTREEBITMAPORICON = 0x0100;
inline constexpr ULONG CMA_TREEBITMAP = 0x0200;
inline constexpr ULONG CMA_TREEICON = 0x0400;
inline constexpr ULONG CMA_LINESPACING = 0x0800;
inline constexpr ULONG CMA_CXTREEINDENT = 0x1000;
inline constexpr ULONG CMA_CXTREELINE = 0x2000;
inline constexpr ULONG CMA_XVERTSPLITBAR = 0x4000;

// ---------------------------------------------------------------- details columns
// (FIELDINFO.flData / flTitle)
inline constexpr ULONG CFA_LEFT = 0x00000001;
inline constexpr ULONG CFA_RIGHT = 0x00000002;
inline constexpr ULONG CFA_CENTER = 0x00000004;
inline constexpr ULONG CFA_TOP = 0x00000008;
inline constexpr ULONG CFA_VCENTER = 0x00000010;
inline constexpr ULONG CFA_BOTTOM = 0x00000020;
inline constexpr ULONG CFA_INVISIBLE = 0x00000040;
inline constexpr ULONG CFA_BITMAPORICON = 0x00000100;
inline constexpr ULONG CFA_SEPARATOR = 0x00000200;
inline constexpr ULONG CFA_HORZSEPARATOR = 0x00000400;
inline constexpr ULONG CFA_STRING = 0x00000800;
inline constexpr ULONG CFA_OWNER = 0x00001000;
inline constexpr ULONG CFA_FIREADONLY = 0x00008000;
inline constexpr ULONG CFA_FITITLEREADONLY = 0x00010000;
inline constexpr ULONG CFA_ULONG = 0x00020000;
// Ours: an unsigned 64-bit number at offStruct (file sizes are 64-bit).
inline constexpr ULONG CFA_ULONGLONG = 0x00040000;

// ---------------------------------------------------------------- structures
struct TREEITEMDESC {
    HBITMAP hbmExpanded;
    HBITMAP hbmCollapsed;
    HPOINTER hptrExpanded;
    HPOINTER hptrCollapsed;
};
using PTREEITEMDESC = TREEITEMDESC*;

// The standard record; the program's own fields follow it in the same
// allocation (CM_ALLOCRECORD's byte count).
struct RECORDCORE {
    ULONG cb;
    ULONG flRecordAttr;
    POINTL ptlIcon;
    RECORDCORE* preccNextRecord;
    PSZ pszIcon;
    HPOINTER hptrIcon;
    HPOINTER hptrMiniIcon;
    HBITMAP hbmBitmap;
    HBITMAP hbmMiniBitmap;
    PTREEITEMDESC pTreeItemDesc;
    PSZ pszText;
    PSZ pszName;
    PSZ pszTree;
};
using PRECORDCORE = RECORDCORE*;

// The short record of CCS_MINIRECORDCORE containers: one text, one icon.
struct MINIRECORDCORE {
    ULONG cb;
    ULONG flRecordAttr;
    POINTL ptlIcon;
    MINIRECORDCORE* preccNextRecord;
    PSZ pszIcon;
    HPOINTER hptrIcon;
};
using PMINIRECORDCORE = MINIRECORDCORE*;

struct RECORDINSERT {
    ULONG cb;
    PRECORDCORE pRecordOrder;  // CMA_FIRST, CMA_END or the record to follow
    PRECORDCORE pRecordParent;
    ULONG fInvalidateRecord;
    ULONG zOrder;
    ULONG cRecordsInsert;
};
using PRECORDINSERT = RECORDINSERT*;

struct FIELDINFO {
    ULONG cb;
    ULONG flData;
    ULONG flTitle;
    PVOID pTitleData;
    ULONG offStruct;  // offset of the data from the start of the record
    PVOID pUserData;
    FIELDINFO* pNextFieldInfo;
    ULONG cxWidth;  // 0: as wide as the widest title or data
};
using PFIELDINFO = FIELDINFO*;

struct FIELDINFOINSERT {
    ULONG cb;
    PFIELDINFO pFieldInfoOrder;  // CMA_FIRST, CMA_END or the column to follow
    ULONG fInvalidateFieldInfo;
    ULONG cFieldInfoInsert;
};
using PFIELDINFOINSERT = FIELDINFOINSERT*;

struct CNRINFO {
    ULONG cb;
    PVOID pSortRecord;
    PFIELDINFO pFieldInfoLast;
    PFIELDINFO pFieldInfoObject;
    PSZ pszCnrTitle;
    ULONG flWindowAttr;
    POINTL ptlOrigin;
    ULONG cDelta;
    ULONG cRecords;
    SIZEL slBitmapOrIcon;
    SIZEL slTreeBitmapOrIcon;
    HBITMAP hbmExpanded;
    HBITMAP hbmCollapsed;
    HPOINTER hptrExpanded;
    HPOINTER hptrCollapsed;
    LONG cyLineSpacing;
    LONG cxTreeIndent;
    LONG cxTreeLine;
    ULONG cFields;
    LONG xVertSplitbar;
};
using PCNRINFO = CNRINFO*;

// CM_QUERYRECORDRECT gives the rectangle relative to the lower left corner of
// the viewport (CM_QUERYVIEWPORTRECT with CMA_WINDOW gives where that lies in
// the window); FALSE when the record is not shown in the current view.
struct QUERYRECORDRECT {
    ULONG cb;
    PRECORDCORE pRecord;
    ULONG fRightSplitWindow;
    ULONG fsExtent;  // CMA_ICON, CMA_TEXT or both
};
using PQUERYRECORDRECT = QUERYRECORDRECT*;

struct QUERYRECFROMRECT {
    ULONG cb;
    RECTL rect;
    ULONG fsSearch;  // CMA_PARTIAL or CMA_COMPLETE, with CMA_ITEMORDER
};
using PQUERYRECFROMRECT = QUERYRECFROMRECT*;

// CM_SEARCHSTRING (mp2: the record to search after, or CMA_FIRST) answers the
// first record in item order whose text for usView matches, or NULL.
struct SEARCHSTRING {
    ULONG cb;
    PSZ pszSearch;
    ULONG fsPrefix;         // TRUE: the text begins with it; FALSE: holds it anywhere
    ULONG fsCaseSensitive;  // FALSE: case is ignored
    ULONG usView;           // CV_ICON, CV_NAME, CV_TEXT, CV_DETAIL or CV_TREE
};
using PSEARCHSTRING = SEARCHSTRING*;

// Comparison of CM_SORTRECORD: negative, zero or positive. The sort is stable:
// records that compare equal keep their order. Every level is sorted.
using PFNCNRSORT = SHORT (*)(PRECORDCORE, PRECORDCORE, PVOID);

// ---------------------------------------------------------------- notification data
struct NOTIFYRECORDENTER {
    HWND hwndCnr;
    ULONG fKey;  // TRUE when Enter was pressed, FALSE for a double click
    PRECORDCORE pRecord;
};
using PNOTIFYRECORDENTER = NOTIFYRECORDENTER*;

struct NOTIFYRECORDEMPHASIS {
    HWND hwndCnr;
    PRECORDCORE pRecord;
    ULONG fEmphasisMask;  // the CRA_ bits that changed
};
using PNOTIFYRECORDEMPHASIS = NOTIFYRECORDEMPHASIS*;

struct CNRDRAGINIT {
    HWND hwndCnr;
    PRECORDCORE pRecord;
    LONG x;
    LONG y;
    LONG cx;
    LONG cy;
};
using PCNRDRAGINIT = CNRDRAGINIT*;

struct DRAGINFO;
struct CNRDRAGINFO {
    DRAGINFO* pDragInfo;
    PRECORDCORE pRecord;
};
using PCNRDRAGINFO = CNRDRAGINFO*;

// A container's WM_DRAWITEM: mp2 is an OWNERITEM whose hItem is CMA_ICON or
// CMA_TEXT, rclItem the item's rectangle, fsAttribute (and fsState) the
// record's flRecordAttr (CRA_SELECTED tells a selected item), and hItemData
// this block. The presentation space takes colour indexes. Answering FALSE
// lets the container draw the item.
struct CNRDRAWITEMINFO {
    PRECORDCORE pRecord;
    PFIELDINFO pFieldInfo;  // the column in the details view, else none
};
using PCNRDRAWITEMINFO = CNRDRAWITEMINFO*;
