// The Qt display driver: host windows on the process main thread (the display
// thread). Application threads reach it through calls that wait (create,
// destroy, geometry) or that do not (present, cursor, beep).
#pragma once

#include <QDrag>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "pm/display_driver.h"

namespace display {

class HostWindow;

class QtDisplayDriver : public QObject, public pm::DisplayDriver {
  public:
    // Construct on the display thread after QGuiApplication.
    QtDisplayDriver();
    ~QtDisplayDriver() override;

    void UpdateHostWindow(const pm::HostWindowState& state) override;
    void DestroyHostWindow(HWND hwnd) override;
    void Present(HWND hwnd, const RECTL& dirty) override;
    void ActivateHostWindow(HWND hwnd) override;
    void SetCursorShape(HPOINTER hptr) override;
    void Beep(ULONG frequency, ULONG duration) override;
    SIZEL ScreenSize() override;
    double DevicePixelRatio() override;
    ULONG DoubleClickTime() override;
    void CallAndWait(std::function<void()> call) override;
    void StartHostDrag(pm::HostDragStart start) override;
    bool ServeCallsUntil(const std::function<bool()>& ready,
                         std::chrono::milliseconds timeout) override;
    void WakeDisplayThread() override;

    enum class Wait { kYes, kNo };
    // Runs the call on the display thread, in the order asked for; with kYes
    // the caller waits until it has run and then sees everything it wrote.
    void OnDisplayThread(std::function<void()> call, Wait wait);
    // Display thread only.
    HostWindow* Find(HWND hwnd);
    // Display thread: whether a host activation of hwnd is the user's (or the
    // one PM asked for) rather than a stale one overtaken by a newer request.
    bool AcceptActivation(HWND hwnd);
    // Display thread: whether a host deactivation stands, not overtaken by an
    // activation PM has asked for since.
    bool AcceptDeactivation() const { return requestedActivation_ == NULLHANDLE; }

  protected:
    // The wake-up posted with each call from another thread.
    void customEvent(QEvent* event) override;

  private:
    struct PendingCall {
        std::function<void()> call;
        bool done = false;  // guarded by callsLock_
    };
    void RunPendingCalls();

    // Calls from application threads travel under our own lock, not through
    // Qt's blocking connection, so what they capture and answer is ordered by
    // a lock that the thread sanitizer sees too. Guards calls_ and done.
    std::mutex callsLock_;
    std::condition_variable callDone_;
    std::deque<std::shared_ptr<PendingCall>> calls_;
    // Display thread only.
    std::map<HWND, HostWindow*> windows_;
    HWND requestedActivation_ = NULLHANDLE;
    // A child of the driver; Qt deletes it itself once a drop in another
    // program has finished, and the pointer then turns null.
    QPointer<QDrag> lastDrag_;
    std::atomic<LONG> screenWidth_;
    std::atomic<LONG> screenHeight_;
    std::atomic<double> devicePixelRatio_;
    // Follows the host's setting, which the user may change while we run.
    std::atomic<ULONG> doubleClickTime_;
};

}  // namespace display
