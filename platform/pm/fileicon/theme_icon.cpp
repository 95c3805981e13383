// Looking file types up in the icon theme.
#include "theme_icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMimeDatabase>

#include "pm/display_driver.h"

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
    pm::DisplayDriver* driver = pm::CurrentDisplayDriver();
    if (driver == nullptr || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    QImage image;
    driver->CallAndWait([&] { image = LoadOnDisplayThread(mimeTypeName, size); });
    return image;
}

}  // namespace fileicon
