// Internal interface of the message queues: what retrieval, sending, timers and
// painting share. Every function expects Wm().lock held through `lock`.
#pragma once

#include "pm/window_manager.h"

#include <optional>

namespace pm {

struct MessageFilter {
    HWND hwnd = NULLHANDLE;
    ULONG first = 0;
    ULONG last = 0;

    bool Matches(HWND target, ULONG msg) const;
};

// Calls the procedure of one message sent to this queue from another thread,
// releasing the lock meanwhile. Returns false when none was waiting.
bool ProcessOneSentLocked(WmLock& lock, MessageQueue& queue);

// Wakes the queue's thread, wherever it waits (WinGetMsg, a cross-thread send).
void WakeQueueLocked(MessageQueue& queue);

bool TakeDueTimerLocked(MessageQueue& queue, const MessageFilter& filter, bool remove, QMSG& out);
std::optional<std::chrono::steady_clock::time_point> NextTimerDueLocked(const MessageQueue& queue);
void RemoveTimersLocked(MessageQueue& queue, HWND hwnd);

bool TakePaintLocked(MessageQueue& queue, const MessageFilter& filter, QMSG& out);

// Drops everything queued for a window that is going away.
void ForgetWindowLocked(MessageQueue& queue, HWND hwnd);

// Accelerator translation for WM_CHAR before it is returned by WinGetMsg or
// WinPeekMsg(PM_REMOVE). The hook may rewrite the message in place (to
// WM_COMMAND, WM_SYSCOMMAND or WM_HELP) and returns TRUE when it did.
using TranslateAccelHook = BOOL (*)(HAB hab, PQMSG pqmsg);
void SetTranslateAccelHook(TranslateAccelHook hook);

}  // namespace pm
