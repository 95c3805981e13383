#include "mainwin/profile_problem_report.h"

#include <cstdio>

#include "prf/profile_problems.h"

namespace {

constexpr ULONG kMessageBoxId = 508;

}  // namespace

void TellProfileProblems(HWND owner) {
    for (const std::string& text : os2prf::TakeProfileProblems()) {
        if (owner == NULLHANDLE)
            std::fprintf(stderr, "brevanto: %s\n", text.c_str());
        else
            WinMessageBox(HWND_DESKTOP, owner, text.c_str(), "WARNING!", kMessageBoxId,
                          MB_OK | MB_WARNING);
    }
}
