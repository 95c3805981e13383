// Direct manipulation: drag information, string handles, DM_ messages.
#pragma once

#include "types.h"
