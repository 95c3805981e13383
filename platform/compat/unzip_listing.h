// The unarchiver's verbose listings (-v, -vq) as the OS/2 program wrote them.
#pragma once

#include <string>
#include <vector>

namespace compat {

// Runs the host unarchiver's listing and writes it to standard output with
// CR LF line ends: names show the true stored names in the OS/2 view (mapped
// characters instead of "^A"), an archive without members still gets the
// listing's layout, and on failure the unarchiver's messages stand in the
// listing's place. Returns the unarchiver's exit status.
int RunUnzipListing(const std::string& unzip, const std::vector<std::string>& options,
                    const std::string& hostArchive);

}  // namespace compat
