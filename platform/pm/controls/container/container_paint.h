// Painting of a container window: title, column titles, the records that the
// update rectangle meets (with owner drawing), emphasis and scroll bars.
#pragma once

#include <os2.h>

#include "container_control.h"

namespace container {

// WM_PAINT. The owner may destroy the container while it draws an item; the
// painting then stops there.
MRESULT PaintContainer(HWND hwnd, ContainerControl& control);

}  // namespace container
