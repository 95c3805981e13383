// Error codes returned by every service.
#pragma once

#include "types.h"
