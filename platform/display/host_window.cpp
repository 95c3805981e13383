// Host windows: present, geometry, close, activation and input.
#include "display/host_window.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include "display/key_mapping.h"
#include "display/qt_driver.h"
#include "drg/host_drop.h"
#include "drg/marshal.h"
#include "pm/backing_store.h"
#include "pm/text_layout.h"

namespace display {

namespace {

// The largest size Qt accepts for a window.
constexpr int kUnlimitedSize = (1 << 24) - 1;

int ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 3;
        default:
            return 0;
    }
}

std::shared_ptr<pm::BackingStore> StoreOf(HWND hwnd) {
    pm::WmLock lock(pm::Wm().lock);
    pm::Window* window = pm::FindWindowLocked(hwnd);
    return window != nullptr ? window->store : nullptr;
}

std::optional<std::string> DragPayload(const QDropEvent& event) {
    const QMimeData* mime = event.mimeData();
    const QString type = QString::fromLatin1(drg::kDragMimeType);
    if (mime == nullptr || !mime->hasFormat(type)) {
        return std::nullopt;
    }
    return mime->data(type).toStdString();
}

}  // namespace

HostWindow::HostWindow(HWND hwnd, pm::HostWindowKind kind, QtDisplayDriver& driver)
    : hwnd_(hwnd), driver_(driver), backingStore_(this) {
    setSurfaceType(QSurface::RasterSurface);
    if (kind == pm::HostWindowKind::kPopup) {
        setFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    }
}

void HostWindow::Apply(const pm::HostWindowState& state, int screenHeight) {
    // Two threads may change one window; the later state has been applied.
    if (state.request < appliedRequest_) {
        return;
    }
    appliedRequest_ = state.request;
    applying_ = true;
    screenHeight_ = screenHeight;
    setTitle(pm::HostTitleText(state.title));
    const RECTL& r = state.rect;
    QRect geometry(r.xLeft, screenHeight - r.yTop, r.xRight - r.xLeft, r.yTop - r.yBottom);
    if (geometry.width() > 0 && geometry.height() > 0 && geometry != this->geometry()) {
        setGeometry(geometry);
    }
    // Without a sizing border the user cannot resize the host window either.
    QSize fixed = state.resizable ? QSize(0, 0) : geometry.size();
    setMinimumSize(fixed);
    setMaximumSize(state.resizable ? QSize(kUnlimitedSize, kUnlimitedSize) : fixed);
    if (!state.visible) {
        hide();
    } else if (state.show == pm::HostWindowShow::kMinimized) {
        showMinimized();
    } else if (state.show == pm::HostWindowShow::kMaximized) {
        showMaximized();
    } else {
        showNormal();
    }
    applying_ = false;
}

void HostWindow::Present(const QRect& imageRect) {
    std::shared_ptr<pm::BackingStore> store = StoreOf(hwnd_);
    if (!store || !isExposed()) {
        return;
    }
    // A paint holds the lock for one drawing call at most; waiting for it keeps
    // the presents in the order they were asked for.
    std::lock_guard guard(store->Lock());
    QRect area = imageRect.intersected(QRect(QPoint(0, 0), size()));
    if (area.isEmpty()) {
        return;
    }
    if (backingStore_.size() != size()) {
        backingStore_.resize(size());
    }
    backingStore_.beginPaint(area);
    {
        // Both sides are at the device's resolution: copied pixel for pixel.
        QPainter painter(backingStore_.paintDevice());
        painter.drawImage(QRectF(area), store->Image(), QRectF(store->DeviceRect(area)));
    }
    backingStore_.endPaint();
    backingStore_.flush(area);
}

QImage HostWindow::SurfaceImage() {
    // An empty paint changes nothing and opens the surface for reading.
    backingStore_.beginPaint(QRegion());
    auto* surface = dynamic_cast<QImage*>(backingStore_.paintDevice());
    QImage copy = surface != nullptr ? surface->copy() : QImage();
    backingStore_.endPaint();
    return copy;
}

bool HostWindow::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Close:
            // PM decides: the close goes to the frame as WM_CLOSE.
            event->ignore();
            pm::HostCloseRequested(hwnd_);
            return true;
        case QEvent::WindowActivate:
            if (driver_.AcceptActivation(hwnd_)) {
                pm::HostActivated(hwnd_);
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            DragOver(static_cast<QDragMoveEvent*>(event), event->type() == QEvent::DragEnter);
            return true;
        case QEvent::DragLeave:
            drg::HostDragLeave();
            return true;
        case QEvent::Drop:
            Drop(static_cast<QDropEvent*>(event));
            return true;
        case QEvent::WindowDeactivate:
            // The activation went to another program's window.
            if (QGuiApplication::focusWindow() == nullptr && driver_.AcceptDeactivation()) {
                pm::HostDeactivated(hwnd_);
            }
            break;
        default:
            break;
    }
    return QWindow::event(event);
}

drg::HostDragPosition HostWindow::DragPosition(const QDropEvent& event) const {
    QPoint local = event.position().toPoint();
    return drg::HostDragPosition{hwnd_, POINTL{local.x(), height() - 1 - local.y()},
                                 KeyFlagsOf(event.modifiers())};
}

void HostWindow::DragOver(QDragMoveEvent* event, bool entered) {
    // An empty answer rectangle: every move is asked again, as PM asks the
    // window under the pointer at every move.
    const drg::HostDragPosition at = DragPosition(*event);
    if (entered ? drg::HostDragEnter(at, DragPayload(*event)) : drg::HostDragOver(at)) {
        event->setDropAction(Qt::CopyAction);
        event->accept(QRect());
    } else {
        event->ignore(QRect());
    }
}

void HostWindow::Drop(QDropEvent* event) {
    if (drg::HostDrop()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void HostWindow::exposeEvent(QExposeEvent*) {
    if (isExposed()) {
        Present(QRect(QPoint(0, 0), size()));
    }
}

void HostWindow::resizeEvent(QResizeEvent*) {
    backingStore_.resize(size());
    ReportGeometry();
}

void HostWindow::moveEvent(QMoveEvent*) {
    ReportGeometry();
}

void HostWindow::ReportGeometry() {
    if (applying_ || screenHeight_ == 0) {
        return;
    }
    QRect g = geometry();
    RECTL rect{g.left(), screenHeight_ - g.top() - g.height(), g.left() + g.width(),
               screenHeight_ - g.top()};
    Qt::WindowStates states = windowStates();
    pm::HostWindowShow show = states & Qt::WindowMinimized   ? pm::HostWindowShow::kMinimized
                              : states & Qt::WindowMaximized ? pm::HostWindowShow::kMaximized
                                                             : pm::HostWindowShow::kNormal;
    pm::HostGeometryChanged(hwnd_, rect, show, appliedRequest_);
}

void HostWindow::DeliverMouse(QMouseEvent* event, pm::MouseAction action) {
    QPoint local = event->position().toPoint();
    pm::MouseInput input;
    input.topLevel = hwnd_;
    input.point = POINTL{local.x(), height() - 1 - local.y()};
    input.action = action;
    input.button = ButtonOf(event->button());
    input.keyFlags = KeyFlagsOf(event->modifiers());
    pm::DeliverMouseInput(input);
}

void HostWindow::mousePressEvent(QMouseEvent* event) {
    // PM reports the second press of a double click as the double click
    // itself. Qt marks that press and sends a separate double-click event
    // after it, which QWindow ignores; a third quick press is unmarked.
    bool secondOfDouble = event->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
    DeliverMouse(event,
                 secondOfDouble ? pm::MouseAction::kDoubleClick : pm::MouseAction::kButtonDown);
}

void HostWindow::mouseReleaseEvent(QMouseEvent* event) {
    DeliverMouse(event, pm::MouseAction::kButtonUp);
}

void HostWindow::mouseMoveEvent(QMouseEvent* event) {
    DeliverMouse(event, pm::MouseAction::kMove);
}

void HostWindow::keyPressEvent(QKeyEvent* event) {
    pm::DeliverKeyInput(keys_.Map(*event));
}

void HostWindow::keyReleaseEvent(QKeyEvent* event) {
    pm::DeliverKeyInput(keys_.Map(*event));
}

}  // namespace display
