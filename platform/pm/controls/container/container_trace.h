// Trace lines on stderr when BREVANTO_TRACE names "cnr": every notification a
// container sends its owner and every owner-draw request, with the answer.
#pragma once

#include <os2.h>

namespace container {

void TraceNotification(HWND hwnd, USHORT code, PVOID data, MRESULT answer);
void TraceDrawItem(HWND hwnd, const OWNERITEM& item, MRESULT answer);

}  // namespace container
