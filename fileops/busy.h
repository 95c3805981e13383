// The locks of the background operations: BusyLock, which a copy or move
// holds for its whole run, and ScrollLock, the gate of the automatic
// scrolling.
#pragma once

#include <os2.h>

struct AppState;

// Both anonymous and not owned, BusyLock first; created just before the
// message loop.
void CreateBusyLocks(AppState& state);

// Stores BusyLock's request count as the busy count; true while a copy or
// move runs.
bool QueryBusy(AppState& state);

// "Please Wait!": a copy or move refuses the command.
void ShowBusy(const AppState& state);

enum class ScrollDirection { kDown, kUp };

// One qualifying mouse movement of the automatic scrolling (main thread):
// every second one starts a scroll step.
void ScrollGate(AppState& state, ScrollDirection direction);
