// Program start: resolve the program, split (and, for host programs,
// translate) the command line, pick the working directory, wrap DOS and
// Windows programs in their emulator and visible sessions in a terminal, then
// spawn and hand the child to the reaper.
#include "program_start.h"

#include "app_type.h"
#include "child_reaper.h"
#include "command_line.h"
#include "host_paths.h"
#include "process_spawner.h"
#include "program_resolver.h"

#include "dos/errno_map.h"
#include "dos/path_resolve.h"

#include <atomic>
#include <optional>
#include <vector>

namespace shl {
namespace {

std::atomic<HAPP> nextHapp{1};

std::optional<std::string> FindHostTool(const char* name) {
    auto found = FindHostProgram(name);
    return found ? std::optional(found->string()) : std::nullopt;
}

// DOS and Windows programs run through dosbox or wine when installed.
APIRET PrefixEmulator(ULONG type, std::vector<std::string>& arguments) {
    if (type == FAPPTYP_NOTSPEC) {
        return NO_ERROR;
    }
    bool dosProgram = (type & FAPPTYP_DOS) != 0;
    std::optional<std::string> emulator = FindHostTool(dosProgram ? "dosbox" : "wine");
    if (!emulator) {
        return ERROR_INVALID_CATEGORY;
    }
    arguments.insert(arguments.begin(), *emulator);
    if (dosProgram) {
        arguments.push_back("-exit");
    }
    return NO_ERROR;
}

APIRET WorkingDirectory(const std::string& startupDirectory, std::string& hostDirectory) {
    if (startupDirectory.empty()) {
        hostDirectory = dos::CurrentHostDirectory();
        return NO_ERROR;
    }
    std::optional<std::string> resolved = HostPathOf(startupDirectory);
    if (!resolved) {
        return ERROR_PATH_NOT_FOUND;
    }
    hostDirectory = *resolved;
    return NO_ERROR;
}

// The argv and working directory of a start, and its terminal session.
struct LaunchPlan {
    APIRET error = NO_ERROR;
    std::string executable;
    std::vector<std::string> arguments;
    std::string workingDirectory;
    std::optional<TerminalSession> session;  // set when it runs in a terminal
};

LaunchPlan PlanLaunch(const ProgramStart& start) {
    LaunchPlan plan;
    std::optional<std::filesystem::path> program =
        ResolveProgram(start.program, DriveMapResolver());
    if (!program) {
        plan.error = ERROR_FILE_NOT_FOUND;
        return plan;
    }
    ULONG type = FAPPTYP_NOTSPEC;
    if ((plan.error = ClassifyProgram(*program, type)) != NO_ERROR) {
        return plan;
    }
    std::vector<std::string> parameters = SplitCommandLine(start.parameters);
    if (!IsCompatProgram(*program)) {
        parameters = TranslateDrivePaths(std::move(parameters), DriveMapResolver());
    }
    plan.arguments = {program->string()};
    plan.arguments.insert(plan.arguments.end(), parameters.begin(), parameters.end());
    if ((plan.error = PrefixEmulator(type, plan.arguments)) != NO_ERROR) {
        return plan;
    }
    if ((plan.error = WorkingDirectory(start.startupDirectory, plan.workingDirectory)) !=
        NO_ERROR) {
        return plan;
    }
    if (start.window == Window::kTerminal && !StandardHandlesRedirected()) {
        if (std::optional<std::string> terminal = FindTerminalEmulator()) {
            plan.session =
                PrepareTerminalSession(*terminal, start.title, start.atEnd, plan.arguments);
            if (plan.session) {
                plan.arguments = plan.session->arguments;
            }
        }
    }
    plan.executable = plan.arguments.front();
    return plan;
}

}  // namespace

StartedProgram StartProgram(const ProgramStart& start, HWND notifyWindow) {
    LaunchPlan plan = PlanLaunch(start);
    if (plan.error != NO_ERROR) {
        return {plan.error};
    }
    SpawnRequest request;
    request.executable = plan.executable;
    request.arguments = std::move(plan.arguments);
    request.workingDirectory = std::move(plan.workingDirectory);
    request.environment = ChildEnvironment(start.environment);
    request.newSession = true;
    SpawnResult spawned = SpawnProcess(request);
    if (spawned.error != 0) {
        if (plan.session) {
            DiscardTerminalSession(*plan.session);
        }
        return {dos::ApiretFromErrno(spawned.error)};
    }
    HAPP happ = nextHapp.fetch_add(1);
    if (plan.session) {
        ChildReaper::Instance().WatchSession(spawned.pid, *plan.session, happ, notifyWindow);
    } else {
        ChildReaper::Instance().Watch(spawned.pid, happ, notifyWindow);
    }
    return {NO_ERROR, happ, spawned.pid};
}

}  // namespace shl
