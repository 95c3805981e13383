// Hooks for tests that drive windows as a user would: synthetic input, waiting
// until every PM thread is idle, reading texts, finding windows and taking
// snapshots. They cost nothing when unused. Beeps are recorded by DosBeep
// (dos/beep_hook.h: dos::RecordedBeeps); modal loops call pm::SetModalIdleHook.
#pragma once

#include <QImage>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pm/input.h"

namespace pm::testhooks {

// Waits until every other PM thread is blocked in WinGetMsg with nothing to
// do; on a PM thread it meanwhile dispatches its own queue. False on timeout.
bool WaitForIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Mouse input at a point of a window (its own coordinates), as the host would
// deliver it to the window's top-level window.
void InjectMouse(HWND hwnd, POINTL point, MouseAction action, int button = 1, USHORT keyFlags = 0);
void Click(HWND hwnd, POINTL point, int button = 1);
void DoubleClick(HWND hwnd, POINTL point);
// Button 2 pressed at `from`, moved past the drag threshold to `to`, released.
void Drag(HWND hwnd, POINTL from, POINTL to);
POINTL CenterOf(HWND hwnd);

// A key pressed and released at the focus window: a virtual key (VK_*, 0 for
// none), a character (0 for none) and KC_SHIFT/KC_CTRL/KC_ALT.
void PressKey(USHORT virtualKey, USHORT character = 0, USHORT modifiers = 0);
void TypeText(std::string_view text);

// A window's text as its default procedure keeps it, without a message.
std::string WindowText(HWND hwnd);
std::vector<HWND> TopLevelWindows();
// The first visible top-level window with this title, or NULLHANDLE.
HWND FindTopLevelWindow(std::string_view title);
// The first descendant of `ancestor` with this id, or NULLHANDLE.
HWND FindDescendant(HWND ancestor, ULONG id);

// Whether a visible top-level window, or a window inside it, still waits to
// be painted (a benchmark's "first frame on the screen").
bool AwaitsPaint(HWND topLevel);

// The period of a window's running timer; none when it is not running.
std::optional<std::chrono::milliseconds> RunningTimerPeriod(HWND hwnd, ULONG idTimer);

QImage Snapshot(HWND hwnd);
bool SaveSnapshot(HWND hwnd, const std::string& pngPath);

}  // namespace pm::testhooks

namespace pm::testhooks {

// A drag made without a mouse. ScriptNextDrag arms a script; the next
// DrgDrag in the process (the program's own, started from CN_INITDRAG, or one
// a test calls) follows it instead of the mouse and returns when it is done:
// for each step it sets the operation from the step's keys (KC_CTRL copy,
// KC_SHIFT move, none DO_DEFAULT, KC_CTRL|KC_SHIFT DO_LINK, with KC_ALT
// DO_UNKNOWN), sends DM_DRAGLEAVE to the previous window when the window
// changes and DM_DRAGOVER to the step's window with the step's point (in that
// window's coordinates) in desktop coordinates, and records the answer. At
// the end it sends DM_DROP when the last answer was DOR_DROP, else
// DM_DRAGLEAVE (as Esc or a refused drop does). TakeDragOutcome waits for the
// outcome. An application test, for instance:
//
//     ScriptNextDrag({{{driveButtonD, {5, 5}, KC_CTRL}}, DragEnd::kDrop});
//     Drag(filePane, from, to);                     // button 2: CN_INITDRAG
//     std::optional<DragOutcome> outcome = TakeDragOutcome();
//     EXPECT_EQ(SHORT1FROMMR(outcome->answers[0]), DOR_DROP);
//     EXPECT_EQ(outcome->target, driveButtonD);
struct DragStep {
    HWND window = NULLHANDLE;
    POINTL point{0, 0};
    USHORT keyFlags = 0;
};
enum class DragEnd { kDrop, kCancel };
struct DragScript {
    std::vector<DragStep> steps;
    DragEnd end = DragEnd::kDrop;
};
struct DragOutcome {
    HWND source = NULLHANDLE;        // DrgDrag's source window
    std::vector<MRESULT> answers;    // one DM_DRAGOVER answer per step
    HWND target = NULLHANDLE;        // what DrgDrag returned
    std::vector<std::string> items;  // container name + source name of each item
};
void ScriptNextDrag(DragScript script);
// Waits until a scripted drag has ended and hands over its outcome; none on
// timeout. On a PM thread it dispatches its own queue meanwhile.
std::optional<DragOutcome> TakeDragOutcome(
    std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace pm::testhooks
