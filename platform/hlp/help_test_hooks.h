// For tests: what the help instances were asked to show.
#pragma once

#include "help_instance.h"

#include <optional>
#include <vector>

namespace hlp {

// Every HM_ message each help instance received, oldest first; hwndHelp
// NULLHANDLE gives those of all instances.
std::vector<HelpRequest> RecordedHelpRequests(HWND hwndHelp = NULLHANDLE);
void ClearRecordedHelpRequests();
std::optional<HelpInstanceInfo> QueryHelpInstanceInfo(HWND hwndHelp);

}  // namespace hlp
