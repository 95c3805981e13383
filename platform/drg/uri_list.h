// The files of a drag as text/uri-list, so that other desktop programs can
// take a drag out of Brevanto.
#pragma once

#include <string>

#include <os2.h>

namespace drg {

// One file: URI per item that offers DRM_OS2FILE and whose container and
// source name resolve through the drive map, each ending in CR LF; empty
// when no item does.
std::string UriListOf(PDRAGINFO info);

}  // namespace drg
