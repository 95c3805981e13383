// Unpacks the parameters of the CM_ messages and hands them to the control.
#pragma once

#include <os2.h>

#include "container_control.h"

namespace container {

bool IsContainerMessage(ULONG msg);
MRESULT DispatchContainerMessage(ContainerControl& control, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace container
