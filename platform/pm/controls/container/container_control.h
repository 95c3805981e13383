// The state of one container window and its handlers of the CM_ messages and
// of input. It reaches its window only through ContainerHost, so the window
// procedure stays thin and the semantics can be driven directly.
//
// Threads: a container is used only on the thread that owns its window; other
// threads reach it through WinSendMsg, which runs the handler on that thread.
#pragma once

#include <os2.h>

#include <vector>

#include "field_columns.h"
#include "record_store.h"
#include "view_layout.h"

namespace container {

// What the control needs of its window.
class ContainerHost {
  public:
    virtual ~ContainerHost() = default;
    // WM_CONTROL to the owner. Returns false when the container no longer
    // exists afterwards: the caller must then return without touching itself.
    virtual bool Notify(USHORT code, PVOID data, MRESULT& answer) = 0;
    virtual HWND Window() = 0;
    // Repaint a window rectangle, or the whole window when `area` is none.
    virtual void Invalidate(const RECTL* area) = 0;
    virtual const TextMeasure& Measure() = 0;
    virtual LayoutInput Geometry() = 0;
    // Passes a key the container does not use to its owner.
    virtual MRESULT PassKeyToOwner(MPARAM mp1, MPARAM mp2) = 0;
    virtual void CaptureMouse(bool capture) = 0;
};

enum class SelectionMode { kSingle, kMultiple, kExtended };

struct EmphasisChange {
    RecordNode* node;
    ULONG changed;
};

class ContainerControl {
  public:
    ContainerControl(ContainerHost& host, ULONG style);

    // ---- records (container_records.cpp)
    MRESULT AllocRecord(ULONG extraBytes, ULONG count);
    MRESULT FreeRecord(PRECORDCORE* records, ULONG count);
    MRESULT InsertRecord(PRECORDCORE first, const RECORDINSERT* where);
    MRESULT RemoveRecord(PRECORDCORE* records, ULONG count, USHORT flags);
    MRESULT QueryRecord(PRECORDCORE record, USHORT relation, USHORT order);
    // CM_SEARCHSTRING: one walk on the container's own thread, however many
    // records it passes.
    MRESULT SearchString(const SEARCHSTRING* search, PRECORDCORE after);
    MRESULT SortRecord(PFNCNRSORT compare, PVOID user);
    MRESULT InvalidateRecord(PRECORDCORE* records, ULONG count, USHORT flags);
    MRESULT AllocDetailFieldInfo(ULONG count);
    MRESULT FreeDetailFieldInfo(PFIELDINFO* fields, ULONG count);
    MRESULT InsertDetailFieldInfo(PFIELDINFO first, const FIELDINFOINSERT* where);
    MRESULT RemoveDetailFieldInfo(PFIELDINFO* fields, ULONG count, USHORT flags);
    MRESULT QueryDetailFieldInfo(PFIELDINFO field, ULONG relation);
    // The program changed columns in place: measure and paint them again.
    MRESULT InvalidateDetailFieldInfo();
    MRESULT ExpandTree(PRECORDCORE record);
    MRESULT CollapseTree(PRECORDCORE record);

    // ---- emphasis and selection (container_emphasis.cpp)
    MRESULT QueryRecordEmphasis(PRECORDCORE from, ULONG emphasis);
    MRESULT SetRecordEmphasis(PRECORDCORE record, bool on, ULONG emphasis);

    // ---- views and geometry (container_view.cpp)
    MRESULT SetCnrInfo(const CNRINFO* info, ULONG mask);
    MRESULT QueryCnrInfo(CNRINFO* info, ULONG bytes);
    MRESULT QueryViewportRect(RECTL* rect, USHORT which, bool rightSplit);
    MRESULT QueryRecordRect(RECTL* rect, const QUERYRECORDRECT* query);
    MRESULT QueryRecordFromRect(PRECORDCORE after, const QUERYRECFROMRECT* query);
    MRESULT ScrollWindow(USHORT direction, LONG amount);
    void Resized();
    // Brings the layout up to date; every reader of geometry calls it first.
    ViewLayout& Layout();

    // ---- input (container_input.cpp)
    MRESULT Button1Down(POINTL at, USHORT keys);
    MRESULT Button1Up(POINTL at);
    MRESULT MouseMove(POINTL at);
    MRESULT Button1DblClk(POINTL at);
    MRESULT ContextMenu(POINTL at, bool fromPointer);
    MRESULT BeginDrag(POINTL at);
    MRESULT Char(MPARAM mp1, MPARAM mp2);
    // CN_DRAGOVER, CN_DRAGLEAVE or CN_DROP for a DM_ message at a window point.
    MRESULT DragNotify(USHORT code, DRAGINFO* dragInfo, POINTL at);
    MRESULT Help();
    // Tells the owner with CN_SETFOCUS or CN_KILLFOCUS.
    void FocusChanged(bool gained);
    void FontChanged();

    // ---- read by painting and tests
    const CNRINFO& Info() const { return info_; }
    LayoutInput WindowGeometry() { return host_.Geometry(); }
    const RecordStore& Store() const { return store_; }
    const FieldColumns& Columns() const { return columns_; }
    RecordNode* Cursor() const { return cursor_; }
    bool HasFocus() const { return hasFocus_; }
    bool SourceEmphasis() const { return sourceEmphasis_; }

  private:
    // Emphasis: changes one record's bits, keeping one cursor and, under
    // single selection, one selected record; records what changed.
    void ChangeEmphasis(RecordNode* node, ULONG bits, bool on,
                        std::vector<EmphasisChange>& changes);
    void SelectOnly(RecordNode* node, std::vector<EmphasisChange>& changes);
    void SelectRows(ULONG from, ULONG to, bool on, std::vector<EmphasisChange>& changes);
    void MoveCursorTo(RecordNode* node, std::vector<EmphasisChange>& changes);
    // Repaints the changed records, then tells the owner; false when the
    // container was destroyed by the owner meanwhile.
    bool Report(const std::vector<EmphasisChange>& changes);
    void ForgetRemoved(PRECORDCORE* records, ULONG count);

    void InvalidateNode(const RecordNode* node);
    void InvalidateNode(const ViewLayout& layout, const RecordNode* node);
    void InvalidateAll() { host_.Invalidate(nullptr); }
    bool KeepCursorVisible();

    RecordNode* RecordAtWindowPoint(POINTL at);
    bool ToggleTree(RecordNode* node);
    RecordNode* KeyTarget(USHORT virtualKey);
    MRESULT CursorKey(USHORT virtualKey, USHORT flags);
    MRESULT CharacterKey(USHORT character, MPARAM mp1, MPARAM mp2);
    void SweepTo(POINTL at);
    bool ScrollBarClick(POINTL at);
    void DragThumb(POINTL at);

    ContainerHost& host_;
    ULONG style_;
    SelectionMode selection_;
    RecordStore store_;
    FieldColumns columns_;
    ViewLayout layout_;
    CNRINFO info_{};
    RecordNode* cursor_ = nullptr;
    RecordNode* anchor_ = nullptr;  // where a Shift range starts
    ULONG removals_ = 0;            // counts CM_REMOVERECORD, so a walk can tell records left
    bool hasFocus_ = false;
    bool sourceEmphasis_ = false;
    struct Sweep {
        bool active = false;
        bool select = true;  // what the swept rows become
        ULONG startRow = 0;
        ULONG lastRow = 0;
    } sweep_;
    struct ThumbDrag {
        bool active = false;
        bool vertical = true;
        LONG grab = 0;  // from the thumb's leading edge to the pointer
    } thumbDrag_;
};

}  // namespace container
