// What the drag services share internally about drag information blocks.
#pragma once

#include <os2.h>

namespace drg {

// A drop hands the block to its target: it stays readable after the source
// frees it, until the target has accessed and freed it in turn (the target's
// thread may take it up later, as an object window does).
void HandToDropTarget(PDRAGINFO pdinfo);

// A block the services made themselves (one rebuilt from another process's
// drag) owns its items' string handles and deletes what is left of them when
// it goes.
void OwnItemStrings(PDRAGINFO pdinfo);

// Whether the pointer names a live drag information block.
bool IsDragInfo(PDRAGINFO pdinfo);

}  // namespace drg
