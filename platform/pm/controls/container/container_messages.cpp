#include "container_messages.h"

namespace container {
namespace {

template <typename T>
T* Pointer(MPARAM mp) {
    return static_cast<T*>(PVOIDFROMMP(mp));
}

}  // namespace

bool IsContainerMessage(ULONG msg) {
    return msg >= CM_ALLOCDETAILFIELDINFO && msg <= CM_EXPANDTREE;
}

MRESULT DispatchContainerMessage(ContainerControl& control, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case CM_ALLOCRECORD:
            return control.AllocRecord(LONGFROMMP(mp1), LONGFROMMP(mp2));
        case CM_FREERECORD:
            return control.FreeRecord(Pointer<PRECORDCORE>(mp1), LONGFROMMP(mp2));
        case CM_INSERTRECORD:
            return control.InsertRecord(Pointer<RECORDCORE>(mp1), Pointer<RECORDINSERT>(mp2));
        case CM_REMOVERECORD:
            return control.RemoveRecord(Pointer<PRECORDCORE>(mp1), SHORT1FROMMP(mp2),
                                        SHORT2FROMMP(mp2));
        case CM_QUERYRECORD:
            return control.QueryRecord(Pointer<RECORDCORE>(mp1), SHORT1FROMMP(mp2),
                                       SHORT2FROMMP(mp2));
        case CM_SEARCHSTRING:
            return control.SearchString(Pointer<SEARCHSTRING>(mp1), Pointer<RECORDCORE>(mp2));
        case CM_QUERYRECORDEMPHASIS:
            return control.QueryRecordEmphasis(Pointer<RECORDCORE>(mp1), SHORT1FROMMP(mp2));
        case CM_SETRECORDEMPHASIS:
            return control.SetRecordEmphasis(Pointer<RECORDCORE>(mp1), SHORT1FROMMP(mp2) != 0,
                                             SHORT2FROMMP(mp2));
        case CM_SORTRECORD:
            return control.SortRecord(reinterpret_cast<PFNCNRSORT>(mp1), mp2);
        case CM_INVALIDATERECORD:
            return control.InvalidateRecord(Pointer<PRECORDCORE>(mp1), SHORT1FROMMP(mp2),
                                            SHORT2FROMMP(mp2));
        case CM_ALLOCDETAILFIELDINFO:
            return control.AllocDetailFieldInfo(LONGFROMMP(mp1));
        case CM_FREEDETAILFIELDINFO:
            return control.FreeDetailFieldInfo(Pointer<PFIELDINFO>(mp1), LONGFROMMP(mp2));
        case CM_INSERTDETAILFIELDINFO:
            return control.InsertDetailFieldInfo(Pointer<FIELDINFO>(mp1),
                                                 Pointer<FIELDINFOINSERT>(mp2));
        case CM_REMOVEDETAILFIELDINFO:
            return control.RemoveDetailFieldInfo(Pointer<PFIELDINFO>(mp1), SHORT1FROMMP(mp2),
                                                 SHORT2FROMMP(mp2));
        case CM_INVALIDATEDETAILFIELDINFO:
            return control.InvalidateDetailFieldInfo();
        case CM_QUERYDETAILFIELDINFO:
            return control.QueryDetailFieldInfo(Pointer<FIELDINFO>(mp1), SHORT1FROMMP(mp2));
        case CM_SETCNRINFO:
            return control.SetCnrInfo(Pointer<CNRINFO>(mp1), LONGFROMMP(mp2));
        case CM_QUERYCNRINFO:
            return control.QueryCnrInfo(Pointer<CNRINFO>(mp1), SHORT1FROMMP(mp2));
        case CM_QUERYVIEWPORTRECT:
            return control.QueryViewportRect(Pointer<RECTL>(mp1), SHORT1FROMMP(mp2),
                                             SHORT2FROMMP(mp2) != 0);
        case CM_QUERYRECORDRECT:
            return control.QueryRecordRect(Pointer<RECTL>(mp1), Pointer<QUERYRECORDRECT>(mp2));
        case CM_QUERYRECORDFROMRECT:
            return control.QueryRecordFromRect(Pointer<RECORDCORE>(mp1),
                                               Pointer<QUERYRECFROMRECT>(mp2));
        case CM_SCROLLWINDOW:
            return control.ScrollWindow(SHORT1FROMMP(mp1), static_cast<LONG>(LONGFROMMP(mp2)));
        case CM_EXPANDTREE:
            return control.ExpandTree(Pointer<RECORDCORE>(mp1));
        case CM_COLLAPSETREE:
            return control.CollapseTree(Pointer<RECORDCORE>(mp1));
        default:
            return MRFROMLONG(0);
    }
}

}  // namespace container
