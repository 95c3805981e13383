// Pointers (mouse cursors and icons): the system pointers SPTR_* and those
// loaded from the program's pointer resources.
#pragma once

#include <QImage>

#include <os2.h>

namespace pm {

// Makes a pointer or icon image available to WinLoadPointer under a resource
// id. The bytes are any image format Qt reads (PNG, ICO, XPM); the hot spot of
// a pointer is its centre.
bool RegisterPointerResource(ULONG idres, const unsigned char* data, size_t size);

// The image of a loaded pointer; null for system pointers and unknown handles.
const QImage* PointerImage(HPOINTER hptr);
// The SPTR_* value of a system pointer handle, 0 for a loaded one.
LONG SystemPointerId(HPOINTER hptr);

}  // namespace pm
