// Looking file types up in the icon theme.
#include "theme_icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMetaObject>
#include <QMimeDatabase>
#include <QThread>

namespace fileicon {

namespace {

// QIcon and its theme loader belong to the display thread.
QImage LoadOnDisplayThread(const QString& mimeTypeName, int size) {
    QMimeDatabase database;
    QMimeType type = database.mimeTypeForName(mimeTypeName);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        return {};
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QString MimeTypeOfFile(const QString& hostPath) {
    QMimeDatabase database;
    return database.mimeTypeForFile(hostPath).name();
}

QImage ThemeIconImage(const QString& mimeTypeName, int size) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!qobject_cast<QGuiApplication*>(application))
        return {};
    if (QThread::currentThread() == application->thread())
        return LoadOnDisplayThread(mimeTypeName, size);
    QImage image;
    QMetaObject::invokeMethod(
        application, [&] { image = LoadOnDisplayThread(mimeTypeName, size); },
        Qt::BlockingQueuedConnection);
    return image;
}

}  // namespace fileicon
