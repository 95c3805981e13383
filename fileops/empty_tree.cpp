// EmptyTree: a depth-first walk that deletes a directory's contents bottom
// up.  It has no depth limit of its own, never goes through a link, and
// stops at the first entry it cannot delete, so the caller's removal of the
// directory fails and is reported there.
#include "fileops/empty_tree.h"

#include "fileops/tree_walk.h"

APIRET EmptyTree(PCSZ directory) {
    const TreeSteps steps{
        .file = [](const dos::OpenDirectory& in,
                   const dos::WalkEntry& entry) { return in.DeleteEntry(entry); },
        .unreadable = [](APIRET rc) { return rc; },
        .left = [](const dos::OpenDirectory& in,
                   const std::string& name) { return in.RemoveChildDirectory(name); },
    };
    // A link in the place named is never emptied, should one have taken
    // the directory's place since it was listed.
    return WalkTree(directory, dos::FinalLink::kRefuse, steps);
}
