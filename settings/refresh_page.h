// The notebook's timed refresh page: the directory and drive list refresh
// intervals, which start, restart or stop their timers at once.
#pragma once

#include <os2.h>

struct AppState;

MRESULT EXPENTRY RefreshPageProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Checked: the setting becomes the spin button's value and the timer runs
// with that many seconds. Clear: the timer stops and the setting becomes 0.
void ApplyRefreshTimer(HWND hwndPage, ULONG checkboxId, ULONG spinButtonId, ULONG timerId,
                       ULONG& setting);
