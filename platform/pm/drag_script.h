// The drag services' side of the scripted drags of the test hooks.
#pragma once

#include <optional>

#include "pm/test_hooks.h"

namespace pm::testhooks {

// The armed script, taken by the DrgDrag that follows it.
std::optional<DragScript> TakeDragScript();
void ReportDragOutcome(DragOutcome outcome);

}  // namespace pm::testhooks
