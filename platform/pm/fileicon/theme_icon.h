// The host desktop's icon for a file's type: its MIME type looked up in the
// freedesktop icon theme.
#pragma once

#include <QImage>
#include <QString>

namespace fileicon {

// The MIME type's name for a host file ("inode/directory", "text/plain"...),
// from its name and, where the name says nothing, its contents.
QString MimeTypeOfFile(const QString& hostPath);

// The theme's icon for the MIME type (its own icon, else its generic one),
// `size` pixels square; a null image when the theme has neither or no
// display driver runs.  Callable from any thread: the theme is read on the
// display thread, whose event loop must be running when another thread calls.
QImage ThemeIconImage(const QString& mimeTypeName, int size);

}  // namespace fileicon
