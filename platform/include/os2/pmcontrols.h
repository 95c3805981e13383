// The standard controls: container, entry field, list box, notebook and the rest.
#pragma once

#include "types.h"
