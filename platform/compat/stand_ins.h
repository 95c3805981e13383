// The stand-ins for programs that exist only on OS/2. Each takes the
// arguments after the program name and returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace compat {

int RunCmd(const std::vector<std::string>& arguments);     // cmd.exe
int RunZip(const std::vector<std::string>& arguments);     // zip.exe
int RunUnzip(const std::vector<std::string>& arguments);   // unzip.exe
int RunEditor(const std::vector<std::string>& arguments);  // epm.exe
// view.exe, ib.exe, iconedit.exe, vb.exe, ab.exe, pmseek.exe
int RunOpener(const std::vector<std::string>& arguments);

// Inside a terminal: FIFO, optional "--hold", then the program and its
// arguments (started with shl::kSessionRunnerSwitch first).
int RunSession(const std::vector<std::string>& arguments);

}  // namespace compat
