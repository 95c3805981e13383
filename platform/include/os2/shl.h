// Starting programs, sessions and desktop objects.
#pragma once

#include "types.h"
