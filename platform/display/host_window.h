// The host window of one top-level PM window: shows the PM backing store and
// turns the host's input and geometry changes into PM input. Lives on the
// display thread.
#pragma once

#include <QBackingStore>
#include <QDropEvent>
#include <QWindow>

#include "display/key_mapping.h"
#include "drg/host_drop.h"
#include "pm/display_driver.h"

namespace display {

class QtDisplayDriver;

class HostWindow : public QWindow {
  public:
    HostWindow(HWND hwnd, pm::HostWindowKind kind, QtDisplayDriver& driver);

    void Apply(const pm::HostWindowState& state, int screenHeight);
    // Copies part of the PM store (image coordinates) to the screen.
    void Present(const QRect& imageRect);
    // What has been presented so far, in device pixels (test hooks).
    QImage SurfaceImage();

  protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void ReportGeometry();
    drg::HostDragPosition DragPosition(const QDropEvent& event) const;
    void DragOver(QDragMoveEvent* event, bool entered);
    void Drop(QDropEvent* event);
    void DeliverMouse(QMouseEvent* event, pm::MouseAction action);

    HWND hwnd_;
    QtDisplayDriver& driver_;
    QBackingStore backingStore_;
    KeyMapper keys_;
    int screenHeight_ = 0;
    // While Apply() sets the geometry, the resulting events are not reported back.
    bool applying_ = false;
    // The request of the last state applied, which the reports carry.
    ULONG appliedRequest_ = 0;
};

}  // namespace display
