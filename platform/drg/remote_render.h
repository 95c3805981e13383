// DM_RENDER between running copies: the transfer block, its item and its
// strings travel by value; the receiving copy rebuilds them for its window.
#pragma once

namespace drg {

// Registers the carrier once; start-up calls it before any copy can ask.
void InstallRenderCarrier();

}  // namespace drg
