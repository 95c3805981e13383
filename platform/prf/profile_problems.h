// What the user must be told about profile files: one that cannot be used,
// one that was damaged. The profile layer has no window to speak through, so
// it queues the texts and the program shows them where it can (a message box
// while it runs, standard error before a window exists).
#pragma once

#include <string>
#include <vector>

namespace os2prf {

// Every text not yet taken, oldest first; each problem is queued once.
std::vector<std::string> TakeProfileProblems();

// Queued by the profile files themselves.
void QueueProfileProblem(std::string text);

}  // namespace os2prf
