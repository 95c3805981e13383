// Another desktop program as a drop target: a plain Qt window that accepts
// text/uri-list drops and prints what it received, with CR and LF written as
// \r and \n, as "uris <text>"; then it quits. It refuses everything else. It
// prints "ready" once its window is on the screen at the x and y it is given,
// and "over" when a drag it takes enters it.
#include <QGuiApplication>
#include <QMimeData>
#include <QWindow>
#include <QtGui/QDropEvent>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class DropWindow : public QWindow {
  protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (drag->mimeData()->hasFormat("text/uri-list")) {
                    if (event->type() == QEvent::DragEnter) {
                        std::printf("over\n");
                        std::fflush(stdout);
                    }
                    drag->acceptProposedAction();
                } else {
                    drag->ignore();
                }
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                std::string text = drop->mimeData()->data("text/uri-list").toStdString();
                std::string shown;
                for (char c : text) {
                    shown += c == '\r'   ? std::string("\\r")
                             : c == '\n' ? std::string("\\n")
                                         : std::string(1, c);
                }
                std::printf("uris %s\n", shown.c_str());
                std::fflush(stdout);
                drop->acceptProposedAction();
                QCoreApplication::exit(0);
                return true;
            }
            case QEvent::Expose:
                if (isExposed() && !announced_) {
                    announced_ = true;
                    std::printf("ready\n");
                    std::fflush(stdout);
                }
                break;
            default:
                break;
        }
        return QWindow::event(event);
    }

  private:
    bool announced_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    DropWindow window;
    window.setGeometry(argc > 2 ? std::atoi(argv[1]) : 0, argc > 2 ? std::atoi(argv[2]) : 0, 200,
                       200);
    window.show();
    return QGuiApplication::exec();
}
