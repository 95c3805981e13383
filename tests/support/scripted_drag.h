// Drags of the program's own records through the platform's scripted drag:
// started as a container's CN_INITDRAG starts them, then moved and dropped
// by the script, with the places a test points them at.
#pragma once

#include <os2.h>

#include <string>

#include "panels/file_record.h"
#include "pm/test_hooks.h"
#include "state/app_state.h"

namespace testsupport {

// The drive bar's button labelled `label` ("D:", "*"), or NULLHANDLE.
HWND DriveButtonLabelled(const AppState& state, const std::string& label);
// The middle of a record's text, in its container's coordinates.
POINTL RecordPoint(HWND container, FileRecord& record);
// A point of the container below every record of a short list.
POINTL EmptySpaceOf(HWND container);
// Inside a drive button.
inline constexpr POINTL kInsideButton{6, 6};

class ScriptedDrag {
  public:
    // Arms `script` and posts the container's CN_INITDRAG for `record` to
    // the main window; returns at once, so that dialogs the drop opens can
    // be driven meanwhile.
    void Start(const AppState& state, HWND container, FileRecord& record,
               pm::testhooks::DragScript script);

  private:
    CNRDRAGINIT init_{};  // read by the main window after Start returns
};

}  // namespace testsupport
