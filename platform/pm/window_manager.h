// The window manager's shared state: windows, classes and queues, all guarded by
// one lock. The lock is never held while a window procedure runs.
#pragma once

#include <os2.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pm {

struct MessageQueue;
class BackingStore;

struct WindowClass {
    std::string name;
    PFNWP proc = nullptr;
    ULONG style = 0;
    ULONG cbWindowData = 0;
};

// Presentation parameters of one window: id -> value bytes.
using PresParamMap = std::map<ULONG, std::vector<BYTE>>;

struct Window {
    HWND hwnd = NULLHANDLE;
    HWND parent = NULLHANDLE;
    HWND owner = NULLHANDLE;
    // Front to back: children.front() is the top of the z-order.
    std::vector<HWND> children;
    std::shared_ptr<const WindowClass> windowClass;
    PFNWP proc = nullptr;
    ULONG style = 0;
    ULONG id = 0;
    std::string text;
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    // One 64-bit slot per 4 bytes of window words, so a pointer fits at any
    // 4-byte-aligned offset the class declared.
    std::vector<std::uint64_t> words;
    MessageQueue* queue = nullptr;
    bool created = false;     // WM_CREATE returned successfully
    bool destroying = false;  // WM_DESTROY has been sent
    PresParamMap presParams;
    // Invalid area in window coordinates; empty when nothing needs painting.
    RECTL update{0, 0, 0, 0};
    // Counts WinBeginPaint and WinValidateRect, so dispatching WM_PAINT can
    // tell whether the procedure painted at all.
    std::uint32_t validations = 0;
    // Top-level windows only: the surface their whole tree paints into.
    std::shared_ptr<BackingStore> store;
    HWND lastFocus = NULLHANDLE;  // top-level windows: focus to give back on activation
    ULONG frameFlags = 0;         // frames made by WinCreateStdWindow: their FCF_ flags
    // Top-level windows: counts the program's own moves, sizes and state
    // changes, so that a host report made before the latest one is known.
    ULONG hostRequests = 0;
};

// A message sent to a window of another thread, waiting for its answer.
struct SentMessage {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    MRESULT result = nullptr;
    bool done = false;
    std::condition_variable* wake = nullptr;
};

struct Timer {
    HWND hwnd;
    ULONG id;
    std::chrono::milliseconds period;
    std::chrono::steady_clock::time_point due;
};

struct MessageQueue {
    HMQ hmq = NULLHANDLE;
    HAB hab = NULLHANDLE;
    std::thread::id thread;
    std::deque<QMSG> posted;
    std::deque<SentMessage*> sent;
    std::vector<Timer> timers;
    std::set<HWND> needsPaint;
    std::condition_variable wake;
    // True while the owning thread is blocked in WinGetMsg with nothing to do.
    bool waiting = false;
};

struct WindowManagerState {
    std::mutex lock;
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;
    std::map<std::string, std::shared_ptr<const WindowClass>> classes;
    std::vector<MessageQueue*> queues;
    std::uint32_t nextWindowSerial = 16;
    std::uint32_t nextQueueSerial = 1;
    // Signalled whenever a queue starts or stops waiting (test hooks).
    std::condition_variable idleChanged;
    HWND focus = NULLHANDLE;
    HWND active = NULLHANDLE;
    HWND capture = NULLHANDLE;
    POINTL pointerPos{0, 0};
    HPOINTER pointer = NULLHANDLE;
};

WindowManagerState& Wm();
using WmLock = std::unique_lock<std::mutex>;

// All helpers below expect the caller to hold Wm().lock.
Window* FindWindowLocked(HWND hwnd);
MessageQueue* CurrentQueueLocked();
// The calling thread's queue slot (set by WinCreateMsgQueue).
MessageQueue*& CurrentQueueSlot();
// Makes a window handle: the process id in the high half, a serial in the low.
HWND NewWindowHandleLocked();
bool IsDescendantLocked(HWND hwnd, HWND ancestor);
// The child of the desktop (or object window) that contains hwnd.
HWND TopLevelOfLocked(HWND hwnd);
bool IsVisibleLocked(const Window& window);
// The window's origin in the coordinates of its top-level window.
POINTL OriginInTopLevelLocked(const Window& window);
// The window's origin in screen (desktop) coordinates.
POINTL OriginOnScreenLocked(const Window& window);
ULONG MessageTime();
// Debug builds: asserts that the window and its parent and children point at
// each other exactly once. Free in release builds.
void CheckLinksLocked(HWND hwnd);

// Internal messages, carried out by WinDispatchMsg itself and never given to a
// window procedure; below WM_USER and outside the range PM gives out.
inline constexpr ULONG kWmHostGeometry = 0x0F01;    // host moved/sized a top-level
inline constexpr ULONG kWmHostActivate = 0x0F02;    // host activated a top-level
inline constexpr ULONG kWmHostDeactivate = 0x0F03;  // host activated none of ours
inline constexpr ULONG kWmRunCall = 0x0F04;         // mp1: a call to run on the window's thread

}  // namespace pm
