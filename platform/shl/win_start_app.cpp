// WinStartApp and DosStartSession: the two OS/2 ways of starting a program,
// reduced to one ProgramStart.
#include "program_start.h"

#include <os2.h>

#include <cstdlib>

namespace {

std::string TextOrEmpty(PCSZ text) {
    return text ? std::string(text) : std::string();
}

std::string CommandProcessor() {
    const char* shell = std::getenv("OS2_SHELL");
    return shell && *shell ? shell : "cmd.exe";
}

bool IsTextModeSession(ULONG category) {
    return category == PROG_WINDOWABLEVIO || category == PROG_FULLSCREEN;
}

}  // namespace

HAPP WinStartApp(HWND hwndNotify, PPROGDETAILS pDetails, PCSZ pszParams, PVOID /*Reserved*/,
                 ULONG fbOptions) {
    if (pDetails == nullptr || pDetails->pszExecutable == nullptr ||
        *pDetails->pszExecutable == '\0') {
        return NULLHANDLE;
    }
    bool fromRecord = (fbOptions & SAF_INSTALLEDCMDLINE) != 0 || pszParams == nullptr;
    bool visible =
        pDetails->progt.fbVisible == SHE_VISIBLE && (pDetails->swpInitial.fl & SWP_HIDE) == 0;
    shl::ProgramStart start;
    start.program = pDetails->pszExecutable;
    start.parameters = TextOrEmpty(fromRecord ? pDetails->pszParameters : pszParams);
    start.startupDirectory = TextOrEmpty(pDetails->pszStartupDir);
    start.title = TextOrEmpty(pDetails->pszTitle);
    start.environment = pDetails->pszEnvironment;
    if (visible && IsTextModeSession(pDetails->progt.progc)) {
        start.window = shl::Window::kTerminal;
    }
    return shl::StartProgram(start, hwndNotify).happ;
}

APIRET DosStartSession(PSTARTDATA psd, PULONG pidSession, PID* ppid) {
    if (psd == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    shl::ProgramStart start;
    start.program = psd->PgmName && *psd->PgmName ? psd->PgmName : CommandProcessor();
    start.parameters = TextOrEmpty(reinterpret_cast<PCSZ>(psd->PgmInputs));
    start.title = TextOrEmpty(psd->PgmTitle);
    start.environment = reinterpret_cast<const char*>(psd->Environment);
    bool visible = (psd->PgmControl & SSF_CONTROL_INVISIBLE) == 0;
    if (visible && IsTextModeSession(psd->SessionType)) {
        start.window = shl::Window::kTerminal;
    }
    if (psd->PgmControl & SSF_CONTROL_NOAUTOCLOSE) {
        start.atEnd = shl::AtEnd::kKeepOpen;
    }
    shl::StartedProgram started = shl::StartProgram(start, NULLHANDLE);
    if (started.error != NO_ERROR) {
        return started.error;
    }
    if (pidSession) {
        *pidSession = static_cast<ULONG>(started.happ);
    }
    if (ppid) {
        *ppid = static_cast<PID>(started.pid);
    }
    return NO_ERROR;
}
