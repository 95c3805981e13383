// The one header the application includes: the OS/2 services Brevanto is
// written against, as implemented by the platform layer.
#pragma once

#include "os2/types.h"
#include "os2/errors.h"
#include "os2/dos.h"
#include "os2/prf.h"
#include "os2/pmwin.h"
#include "os2/pmmenu.h"
#include "os2/pmcnr.h"
#include "os2/pmcontrols.h"
#include "os2/pmdrag.h"
#include "os2/pmwp.h"
#include "os2/shl.h"
#include "os2/hlp.h"
