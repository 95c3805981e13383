#include "scripted_drag.h"

namespace testsupport {

namespace {

constexpr ULONG kFirstDriveButtonId = 401;
constexpr ULONG kLastDriveButtonId = 426;
constexpr USHORT kTreeContainerId = 202;
constexpr USHORT kFileContainerId = 302;
constexpr LONG kBottomMargin = 8;

}  // namespace

HWND DriveButtonLabelled(const AppState& state, const std::string& label) {
    for (ULONG id = kFirstDriveButtonId; id <= kLastDriveButtonId; ++id) {
        HWND button = pm::testhooks::FindDescendant(state.driveBarWindow, id);
        if (button != NULLHANDLE && pm::testhooks::WindowText(button) == label)
            return button;
    }
    return NULLHANDLE;
}

POINTL RecordPoint(HWND container, FileRecord& record) {
    QUERYRECORDRECT query{};
    query.cb = sizeof query;
    query.pRecord = &record.core;
    query.fsExtent = CMA_TEXT;
    RECTL box{};
    WinSendMsg(container, CM_QUERYRECORDRECT, MPFROMP(&box), MPFROMP(&query));
    // The record's rectangle is relative to the viewport, which lies inside
    // the container window below its titles.
    RECTL viewport{};
    WinSendMsg(container, CM_QUERYVIEWPORTRECT, MPFROMP(&viewport),
               MPFROM2SHORT(CMA_WINDOW, FALSE));
    return {viewport.xLeft + (box.xLeft + box.xRight) / 2,
            viewport.yBottom + (box.yBottom + box.yTop) / 2};
}

POINTL EmptySpaceOf(HWND container) {
    RECTL box{};
    WinQueryWindowRect(container, &box);
    return {box.xRight / 2, box.yBottom + kBottomMargin};
}

void ScriptedDrag::Start(const AppState& state, HWND container, FileRecord& record,
                         pm::testhooks::DragScript script) {
    pm::testhooks::ScriptNextDrag(std::move(script));
    init_ = CNRDRAGINIT{container, &record.core, 0, 0, 0, 0};
    USHORT id = container == state.fileContainer ? kFileContainerId : kTreeContainerId;
    WinPostMsg(state.client, WM_CONTROL, MPFROM2SHORT(id, CN_INITDRAG), MPFROMP(&init_));
}

}  // namespace testsupport
