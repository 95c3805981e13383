// Host windows, cursors and the bell through QtGui.
#include "display/qt_driver.h"

#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QStyleHints>
#include <QThread>

#include "display/host_window.h"
#include "dos/beep_hook.h"
#include "pm/backing_store.h"
#include "pm/pointers.h"

namespace display {

namespace {

Qt::CursorShape CursorFor(LONG sptr) {
    switch (sptr) {
        case SPTR_TEXT:
            return Qt::IBeamCursor;
        case SPTR_WAIT:
            return Qt::WaitCursor;
        case SPTR_SIZE:
        case SPTR_MOVE:
            return Qt::SizeAllCursor;
        case SPTR_SIZENWSE:
            return Qt::SizeFDiagCursor;
        case SPTR_SIZENESW:
            return Qt::SizeBDiagCursor;
        case SPTR_SIZEWE:
            return Qt::SizeHorCursor;
        case SPTR_SIZENS:
            return Qt::SizeVerCursor;
        case SPTR_ILLEGAL:
            return Qt::ForbiddenCursor;
        case SPTR_FILE:
        case SPTR_MULTFILE:
        case SPTR_FOLDER:
            return Qt::DragCopyCursor;
        default:
            return Qt::ArrowCursor;
    }
}

QCursor CursorOf(HPOINTER hptr) {
    if (const QImage* image = pm::PointerImage(hptr)) {
        return QCursor(QPixmap::fromImage(*image));
    }
    return QCursor(CursorFor(pm::SystemPointerId(hptr)));
}

// Rings the X server's bell with the asked pitch and duration.
void RingXcbBell(ULONG frequency, ULONG duration) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    uint32_t values[] = {frequency, duration};
    xcb_change_keyboard_control(connection, XCB_KB_BELL_PITCH | XCB_KB_BELL_DURATION, values);
    xcb_bell(connection, 0);
    xcb_flush(connection);
}

void BeepThroughDriver(ULONG frequency, ULONG duration) {
    if (pm::DisplayDriver* driver = pm::CurrentDisplayDriver()) {
        driver->Beep(frequency, duration);
    }
}

}  // namespace

QtDisplayDriver::QtDisplayDriver() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Qt gives the geometry in logical pixels already.
    QSize size = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
    screenWidth_ = size.width();
    screenHeight_ = size.height();
    devicePixelRatio_ = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    QStyleHints* hints = QGuiApplication::styleHints();
    doubleClickTime_ = static_cast<ULONG>(hints->mouseDoubleClickInterval());
    connect(hints, &QStyleHints::mouseDoubleClickIntervalChanged, this,
            [this](int interval) { doubleClickTime_ = static_cast<ULONG>(interval); });
    dos::SetBeepHandler(BeepThroughDriver);
}

QtDisplayDriver::~QtDisplayDriver() {
    dos::SetBeepHandler(nullptr);
    for (auto& [hwnd, window] : windows_) {
        delete window;
    }
}

void QtDisplayDriver::OnDisplayThread(std::function<void()> call, Wait wait) {
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    // The wake-up is made before the lock is released, so the display thread
    // takes the lock before it touches or frees the event.
    auto* wake = new QEvent(QEvent::User);
    auto pending = std::make_shared<PendingCall>();
    pending->call = std::move(call);
    std::unique_lock lock(callsLock_);
    calls_.push_back(pending);
    // The display thread may be waiting for a PM answer (ServeCallsUntil).
    callDone_.notify_all();
    lock.unlock();
    QCoreApplication::postEvent(this, wake);
    if (wait == Wait::kYes) {
        lock.lock();
        callDone_.wait(lock, [&] { return pending->done; });
    }
}

void QtDisplayDriver::customEvent(QEvent*) {
    RunPendingCalls();
}

void QtDisplayDriver::RunPendingCalls() {
    std::unique_lock lock(callsLock_);
    while (!calls_.empty()) {
        std::shared_ptr<PendingCall> pending = std::move(calls_.front());
        calls_.pop_front();
        // A call may spin a nested event loop that runs the calls after it.
        lock.unlock();
        pending->call();
        lock.lock();
        pending->done = true;
        callDone_.notify_all();
    }
}

HostWindow* QtDisplayDriver::Find(HWND hwnd) {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second;
}

void QtDisplayDriver::UpdateHostWindow(const pm::HostWindowState& state) {
    OnDisplayThread(
        [this, state] {
            HostWindow* window = Find(state.hwnd);
            if (window == nullptr) {
                window = new HostWindow(state.hwnd, state.kind, *this);
                windows_[state.hwnd] = window;
            }
            window->Apply(state, screenHeight_);
        },
        Wait::kYes);
}

void QtDisplayDriver::DestroyHostWindow(HWND hwnd) {
    OnDisplayThread(
        [this, hwnd] {
            if (HostWindow* window = Find(hwnd)) {
                windows_.erase(hwnd);
                window->destroy();
                window->deleteLater();
            }
        },
        Wait::kYes);
}

void QtDisplayDriver::Present(HWND hwnd, const RECTL& dirty) {
    OnDisplayThread(
        [this, hwnd, dirty] {
            if (HostWindow* window = Find(hwnd)) {
                int height = window->height();
                window->Present(QRect(dirty.xLeft, height - dirty.yTop, dirty.xRight - dirty.xLeft,
                                      dirty.yTop - dirty.yBottom));
            }
        },
        Wait::kNo);
}

void QtDisplayDriver::ActivateHostWindow(HWND hwnd) {
    OnDisplayThread(
        [this, hwnd] {
            if (HostWindow* window = Find(hwnd); window != nullptr && !window->isActive()) {
                requestedActivation_ = hwnd;
                window->requestActivate();
            }
        },
        Wait::kNo);
}

bool QtDisplayDriver::AcceptActivation(HWND hwnd) {
    if (requestedActivation_ == NULLHANDLE || requestedActivation_ == hwnd) {
        requestedActivation_ = NULLHANDLE;
        return true;
    }
    return false;
}

void QtDisplayDriver::SetCursorShape(HPOINTER hptr) {
    OnDisplayThread(
        [this, hptr] {
            QCursor cursor = CursorOf(hptr);
            for (auto& [hwnd, window] : windows_) {
                window->setCursor(cursor);
            }
        },
        Wait::kNo);
}

void QtDisplayDriver::Beep(ULONG frequency, ULONG duration) {
    OnDisplayThread(
        [frequency, duration] {
            if (QGuiApplication::platformName() == "xcb") {
                RingXcbBell(frequency, duration);
            }
        },
        Wait::kNo);
}

SIZEL QtDisplayDriver::ScreenSize() {
    return SIZEL{screenWidth_, screenHeight_};
}

double QtDisplayDriver::DevicePixelRatio() {
    return devicePixelRatio_;
}

ULONG QtDisplayDriver::DoubleClickTime() {
    return doubleClickTime_;
}

void QtDisplayDriver::CallAndWait(std::function<void()> call) {
    OnDisplayThread(std::move(call), Wait::kYes);
}

void QtDisplayDriver::StartHostDrag(pm::HostDragStart start) {
    OnDisplayThread(
        [this, start = std::move(start)] {
            auto* mime = new QMimeData;
            for (const auto& [type, bytes] : start.data) {
                mime->setData(QString::fromStdString(type),
                              QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
            }
            // A drop in another process reads the data after exec() has
            // returned here, maybe after a turn of the event loop: the drag
            // lives until the next one starts.
            delete lastDrag_;
            auto* drag = new QDrag(this);
            lastDrag_ = drag;
            drag->setMimeData(mime);
            if (!start.image.isNull()) {
                drag->setPixmap(QPixmap::fromImage(start.image));
                drag->setHotSpot(start.hotSpot);
            }
            Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
            start.finished(action != Qt::IgnoreAction);
        },
        Wait::kNo);
}

bool QtDisplayDriver::ServeCallsUntil(const std::function<bool()>& ready,
                                      std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(callsLock_);
    while (!ready()) {
        if (!calls_.empty()) {
            lock.unlock();
            RunPendingCalls();
            lock.lock();
            continue;
        }
        if (callDone_.wait_until(lock, deadline) == std::cv_status::timeout) {
            return ready();
        }
    }
    return true;
}

void QtDisplayDriver::WakeDisplayThread() {
    std::lock_guard guard(callsLock_);
    callDone_.notify_all();
}

}  // namespace display
