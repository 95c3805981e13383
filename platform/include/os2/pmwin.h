// Windows, queues, messages, painting, input, frames, menus, message boxes.
#pragma once

#include "types.h"
