// One program installed under the names of several OS/2 programs; the name
// it was started by says which one it is.
#include "stand_ins.h"

#include "shl/command_line.h"
#include "shl/terminal.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using StandIn = int (*)(const std::vector<std::string>&);

struct NamedStandIn {
    std::string_view name;
    StandIn run;
};

constexpr NamedStandIn kStandIns[] = {
    {"cmd", compat::RunCmd},         {"zip", compat::RunZip},     {"unzip", compat::RunUnzip},
    {"epm", compat::RunEditor},      {"view", compat::RunOpener}, {"ib", compat::RunOpener},
    {"iconedit", compat::RunOpener}, {"vb", compat::RunOpener},   {"ab", compat::RunOpener},
    {"pmseek", compat::RunOpener},
};

std::string ProgramName(const char* path) {
    std::string name =
        shl::AsciiLowercase(std::strrchr(path, '/') ? std::strrchr(path, '/') + 1 : path);
    if (name.size() > 4 && name.ends_with(".exe")) {
        name.resize(name.size() - 4);
    }
    return name;
}

StandIn Find(const std::string& name) {
    for (const NamedStandIn& standIn : kStandIns) {
        if (standIn.name == name) {
            return standIn.run;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // A child that stops reading its input early must not end the stand-in;
    // children get the default disposition back.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments.front() == shl::kSessionRunnerSwitch) {
        return compat::RunSession({arguments.begin() + 1, arguments.end()});
    }
    if (StandIn run = Find(ProgramName(argv[0]))) {
        return run(arguments);
    }
    // Started by its own name: the first argument names the stand-in.
    if (!arguments.empty()) {
        if (StandIn run = Find(ProgramName(arguments.front().c_str()))) {
            arguments.erase(arguments.begin());
            return run(arguments);
        }
    }
    std::fprintf(stderr,
                 "usage: cmd.exe, zip.exe, unzip.exe, epm.exe, view.exe, ib.exe, "
                 "iconedit.exe, vb.exe, ab.exe or pmseek.exe with its arguments\n");
    return 2;
}
