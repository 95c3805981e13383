// Profiles and the user profile behind saved window states.
#pragma once

#include "types.h"
