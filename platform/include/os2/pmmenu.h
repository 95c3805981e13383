// Menus, accelerator tables and message boxes.
#pragma once

#include "types.h"
