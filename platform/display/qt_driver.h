// The Qt display driver: host windows on the process main thread (the display
// thread). Application threads reach it through calls that wait (create,
// destroy, geometry) or that do not (present, cursor, beep).
#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <map>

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

    enum class Wait { kYes, kNo };
    void OnDisplayThread(std::function<void()> call, Wait wait);
    // Display thread only.
    HostWindow* Find(HWND hwnd);
    // Display thread: whether a host activation of hwnd is the user's (or the
    // one PM asked for) rather than a stale one overtaken by a newer request.
    bool AcceptActivation(HWND hwnd);
    // Display thread: whether a host deactivation stands, not overtaken by an
    // activation PM has asked for since.
    bool AcceptDeactivation() const { return requestedActivation_ == NULLHANDLE; }

  private:
    // Display thread only.
    std::map<HWND, HostWindow*> windows_;
    HWND requestedActivation_ = NULLHANDLE;
    std::atomic<LONG> screenWidth_;
    std::atomic<LONG> screenHeight_;
    std::atomic<double> devicePixelRatio_;
};

}  // namespace display
