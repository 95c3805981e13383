// Base services: drives, paths, directory search, files, semaphores, threads.
#pragma once

#include "types.h"
