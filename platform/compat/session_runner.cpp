// The session runner: started inside a terminal window, it runs the program,
// keeps the window open when asked, and writes the exit status into the
// FIFO its starter is reading, which is how the starter learns of the end.
#include "stand_ins.h"

#include "child_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace compat {

int RunSession(const std::vector<std::string>& arguments) {
    size_t first = 1;
    bool hold = arguments.size() > 1 && arguments[1] == "--hold";
    first += hold ? 1 : 0;
    if (arguments.size() <= first) {
        std::fprintf(stderr, "session runner: FIFO and program expected\n");
        return 2;
    }
    // The starter holds the read end open already; without one, run anyway.
    int statusFd = open(arguments[0].c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    int status = RunToEnd(Command({arguments.begin() + first, arguments.end()}));
    if (hold) {
        WaitForEnter();
    }
    if (statusFd >= 0) {
        std::string text = std::to_string(status) + "\n";
        if (write(statusFd, text.data(), text.size()) < 0) {
            std::perror("session runner");
        }
        close(statusFd);
    }
    return status;
}

}  // namespace compat
