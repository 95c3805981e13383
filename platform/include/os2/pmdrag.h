// Direct manipulation: drag information, string handles, DM_ messages.
#pragma once

#include "types.h"

// A string handle names a string held by the drag services; 0 is no string.
using HSTR = LHANDLE;

struct DRAGITEM {
    HWND hwndItem;            // the window that rendered the item and answers DM_ENDCONVERSATION
    ULONG ulItemID;           // the source's own id of the item
    HSTR hstrType;            // "Unknown", ...
    HSTR hstrRMF;             // "<mechanism, format>" pairs offered
    HSTR hstrContainerName;   // the directory of the item, ending in a backslash
    HSTR hstrSourceName;      // the item's name in that directory
    HSTR hstrTargetName;      // the name suggested to the target
    SHORT cxOffset;           // the item's image offset from the pointer
    SHORT cyOffset;
    USHORT fsControl;         // DC_ flags
    USHORT fsSupportedOps;    // DO_COPYABLE | DO_MOVEABLE | DO_LINKABLE
};
using PDRAGITEM = DRAGITEM*;

struct DRAGINFO {
    ULONG cbDraginfo;         // the block with its items
    USHORT cbDragitem;        // sizeof(DRAGITEM)
    USHORT usOperation;       // DO_ operation chosen by the modifier keys
    HWND hwndSource;          // the window the drag started from
    SHORT xDrop;              // the pointer in desktop coordinates
    SHORT yDrop;
    USHORT cditem;
    USHORT usReserved;
};
using PDRAGINFO = DRAGINFO*;

struct DRAGIMAGE {
    USHORT cb;                // sizeof(DRAGIMAGE)
    USHORT cptl;              // points of a polygon image
    LHANDLE hImage;           // pointer, bitmap or point array
    SIZEL sizlStretch;        // size of a DRG_STRETCH image
    ULONG fl;                 // DRG_ flags
    SHORT cxOffset;           // the image's offset from the pointer
    SHORT cyOffset;
};
using PDRAGIMAGE = DRAGIMAGE*;

struct DRAGTRANSFER {
    ULONG cb;                 // sizeof(DRAGTRANSFER)
    HWND hwndClient;          // the window the transfer message goes to
    PDRAGITEM pditem;         // the item to render
    HSTR hstrSelectedRMF;     // the one mechanism and format chosen
    HSTR hstrRenderToName;    // where the target wants the item
    ULONG ulTargetInfo;
    USHORT usOperation;
    USHORT fsReply;
};
using PDRAGTRANSFER = DRAGTRANSFER*;

// Operations: DRAGINFO::usOperation, the high word of a DM_DRAGOVER answer.
inline constexpr USHORT DO_COPY = 0x0010;
inline constexpr USHORT DO_LINK = 0x0018;
inline constexpr USHORT DO_MOVE = 0x0020;
inline constexpr USHORT DO_CREATE = 0x0040;
inline constexpr USHORT DO_DEFAULT = 0xBFFE;  // no modifier key held
inline constexpr USHORT DO_UNKNOWN = 0xBFFF;  // a key combination with no operation

// DRAGITEM::fsSupportedOps
inline constexpr USHORT DO_COPYABLE = 0x0001;
inline constexpr USHORT DO_MOVEABLE = 0x0002;
inline constexpr USHORT DO_LINKABLE = 0x0004;

// DRAGITEM::fsControl
inline constexpr USHORT DC_OPEN = 0x0001;
inline constexpr USHORT DC_REF = 0x0002;
inline constexpr USHORT DC_GROUP = 0x0004;
inline constexpr USHORT DC_CONTAINER = 0x0008;
inline constexpr USHORT DC_PREPARE = 0x0010;
inline constexpr USHORT DC_REMOVEABLEMEDIA = 0x0020;

// The low word of a DM_DRAGOVER answer.
inline constexpr USHORT DOR_NODROP = 0;       // not here, but maybe nearby
inline constexpr USHORT DOR_DROP = 1;
inline constexpr USHORT DOR_NODROPOP = 2;     // not with this operation
inline constexpr USHORT DOR_NEVERDROP = 3;    // not anywhere in this window

// DM_ENDCONVERSATION mp2
inline constexpr ULONG DMFL_TARGETSUCCESSFUL = 0x0001;
inline constexpr ULONG DMFL_TARGETFAIL = 0x0002;

// DRAGIMAGE::fl
inline constexpr ULONG DRG_ICON = 0x0001;
inline constexpr ULONG DRG_BITMAP = 0x0002;
inline constexpr ULONG DRG_POLYGON = 0x0004;
inline constexpr ULONG DRG_STRETCH = 0x0008;
inline constexpr ULONG DRG_TRANSPARENT = 0x0010;
inline constexpr ULONG DRG_CLOSED = 0x0020;

// Sent to the window under the pointer while something is dragged over it:
// mp1 is the PDRAGINFO, mp2 the pointer position in desktop coordinates
// (SHORT1 x, SHORT2 y), for DM_DROP as well. DM_DRAGLEAVE carries no position.
inline constexpr ULONG DM_DRAGLEAVE = 0x032D;
inline constexpr ULONG DM_DRAGOVER = 0x032E;
inline constexpr ULONG DM_DROP = 0x032F;
inline constexpr ULONG DM_DROPHELP = 0x0330;
// Target to source: mp1 the item id, mp2 DMFL_ flags.
inline constexpr ULONG DM_ENDCONVERSATION = 0x0331;
// Target to source: mp1 the PDRAGTRANSFER; the answer is TRUE when rendered.
inline constexpr ULONG DM_RENDER = 0x0333;
inline constexpr ULONG DM_RENDERCOMPLETE = 0x0334;

PDRAGINFO DrgAllocDraginfo(ULONG cditem);
BOOL DrgFreeDraginfo(PDRAGINFO pdinfo);
// Makes a drag information block readable in the calling process.
BOOL DrgAccessDraginfo(PDRAGINFO pdinfo);
PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG index);
ULONG DrgQueryDragitemCount(PDRAGINFO pdinfo);
// Copies *pditem into item iItem of the block; cbBuffer is sizeof(DRAGITEM).
BOOL DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem);

HSTR DrgAddStrHandle(PCSZ string);
BOOL DrgDeleteStrHandle(HSTR hstr);
BOOL DrgDeleteDraginfoStrHandles(PDRAGINFO pdinfo);
// Copies at most cbBuffer - 1 characters and a terminating zero; returns
// the characters copied, 0 for an unknown handle.
ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ buffer);
// TRUE when the item offers the mechanism and format (either may be null:
// any); the RMF string may hold "<m,f>" pairs and "(m1,m2)x(f1,f2)" products.
BOOL DrgVerifyRMF(PDRAGITEM pditem, PCSZ mechanism, PCSZ format);

// Runs the drag until vkTerminate's button goes up (or Esc ends it) and
// returns the window dropped on, or NULLHANDLE when the drag was cancelled.
HWND DrgDrag(HWND hwndSource, PDRAGINFO pdinfo, PDRAGIMAGE pdimg, ULONG cdimg, LONG vkTerminate,
             PVOID reserved);

PDRAGTRANSFER DrgAllocDragtransfer(ULONG cdxfer);
BOOL DrgFreeDragtransfer(PDRAGTRANSFER pdxfer);
// Sends a transfer message (DM_RENDER, ...) to a window, which may belong
// to another process; mp1 is the PDRAGTRANSFER.
MRESULT DrgSendTransferMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// A presentation space for drawing target emphasis over a window while a
// drag is in progress.
HPS DrgGetPS(HWND hwnd);
BOOL DrgReleasePS(HPS hps);
