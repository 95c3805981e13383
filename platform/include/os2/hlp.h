// The help manager.
#pragma once

#include "types.h"
