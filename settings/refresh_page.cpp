/*
 * Runs the refresh page, where each of two checkbox and spin button pairs controls one timer on
 * the main client window and one Settings member in seconds. Set-up copies the settings into the
 * controls before the state is kept, and RefreshPageProc ignores WM_CONTROL until it is. After
 * that, a checkbox click, or a spin change while checked, calls ApplyRefreshTimer. It starts,
 * restarts or stops the timer and writes the setting at once.
 */
#include "settings/refresh_page.h"

#include <algorithm>

#include "settings/dialog_support.h"
#include "state/app_state.h"
#include "state/settings_profile.h"

namespace {

constexpr ULONG kDirectories = 2601;
constexpr ULONG kDriveList = 2603;
constexpr ULONG kDirectorySeconds = 2604;
constexpr ULONG kDriveListSeconds = 2605;
// The spin buttons' range in seconds; ApplyRefreshTimer clamps to the same range.
constexpr LONG kShortest = 1;
constexpr LONG kLongest = 600;
// What the spin button offers while its refresh is off.
constexpr ULONG kSuggestedSeconds = 30;

struct RefreshPair {
    ULONG checkbox;
    ULONG spinButton;
    ULONG timerId;
    ULONG Settings::*setting;
};

constexpr RefreshPair kPairs[] = {
    {kDirectories, kDirectorySeconds, kDirectoryRefreshTimer, &Settings::dirRefresh},
    {kDriveList, kDriveListSeconds, kDriveRefreshTimer, &Settings::driveRefresh},
};

bool Checked(HWND hwnd, ULONG checkbox) {
    return WinQueryButtonCheckstate(hwnd, checkbox) != 0;
}

void Apply(HWND hwnd, const RefreshPair& pair) {
    ApplyRefreshTimer(hwnd, pair.checkbox, pair.spinButton, pair.timerId,
                      StateOf(hwnd).settings.*pair.setting);
}

// The spin buttons' own change notes during set-up restart nothing.
void OnInitPage(HWND hwnd, MPARAM createParams) {
    // The state is read straight from the create parameter because KeepState runs only at the end.
    const Settings& settings = static_cast<AppState*>(PVOIDFROMMP(createParams))->settings;
    for (const RefreshPair& pair : kPairs) {
        ULONG seconds = settings.*pair.setting;
        WinSendDlgItemMsg(hwnd, pair.spinButton, SPBM_SETLIMITS, MPFROMLONG(kLongest),
                          MPFROMLONG(kShortest));
        WinSendDlgItemMsg(hwnd, pair.spinButton, SPBM_SETCURRENTVALUE,
                          MPFROMLONG(seconds != 0 ? seconds : kSuggestedSeconds), MPVOID);
        WinCheckButton(hwnd, pair.checkbox, seconds != 0 ? 1 : 0);
    }
    // Storing the state in the window word last is what lets RefreshPageProc drop the notes sent
    // while the controls were being set.
    KeepState(hwnd, createParams);
}

void OnControl(HWND hwnd, ULONG id, USHORT code) {
    for (const RefreshPair& pair : kPairs) {
        bool clicked = id == pair.checkbox && code == BN_CLICKED;
        // Spin changes while the checkbox is clear only move the offered value and touch no timer.
        bool changed = id == pair.spinButton && code == SPBN_CHANGE && Checked(hwnd, pair.checkbox);
        if (clicked || changed)
            Apply(hwnd, pair);
    }
}

}  // namespace

void ApplyRefreshTimer(HWND hwndPage, ULONG checkboxId, ULONG spinButtonId, ULONG timerId,
                       ULONG& setting) {
    const AppState& state = StateOf(hwndPage);
    if (!Checked(hwndPage, checkboxId)) {
        WinStopTimer(state.hab, state.client, timerId);
        setting = 0;
        return;
    }
    LONG seconds = kSuggestedSeconds;
    WinSendDlgItemMsg(hwndPage, spinButtonId, SPBM_QUERYVALUE, MPFROMP(&seconds),
                      MPFROM2SHORT(0, SPBQ_ALWAYSUPDATE));
    // Clamped to 1 to 600: a value of 900 is stored as 600, and the timer period is derived from
    // the stored value.
    setting = static_cast<ULONG>(std::clamp(seconds, kShortest, kLongest));
    WinStartTimer(state.hab, state.client, timerId, TimerPeriod(setting));
}

MRESULT EXPENTRY RefreshPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG:
            OnInitPage(hwnd, mp2);
            return MRFROMLONG(FALSE);
        case WM_CONTROL:
            if (WinQueryWindowPtr(hwnd, QWL_USER) != nullptr)
                OnControl(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
            return nullptr;
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
