// Finds names ignoring case without reading a large directory again for
// every lookup: the last few directories searched are kept as indexes, valid
// while the directory's modification time is unchanged.  A name that another
// process adds within the same clock tick as a lookup may go unseen until the
// directory changes again; exact names never depend on the index.
#pragma once

#include <string>

namespace dos {

enum class CaseLookup { kFound, kNotFound, kNoDirectory };

// Sets name to the directory's entry equal to it ignoring case (the smallest
// such name, so the choice does not depend on the directory's order).
CaseLookup FindIgnoringCase(const std::string& directory, std::string& name);

// Tells the index that this process just added a name to the directory
// (open as directoryFd, or -1), so a bulk copy into one directory does not
// read it again for every file.
void NoteNameAdded(const std::string& directory, const std::string& name, int directoryFd = -1);

}  // namespace dos
