// The container control (WC_CONTAINER): records, views, details columns, tree.
#pragma once

#include "pmwin.h"
