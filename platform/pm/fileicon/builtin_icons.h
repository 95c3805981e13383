// The generic file and folder images used when the desktop's icon theme has
// no icon for a file's type.
#pragma once

#include <QImage>

namespace fileicon {

// A sheet of paper with a folded corner, `size` pixels square.
QImage BuiltinFileImage(int size);
// A closed folder with its tab, `size` pixels square.
QImage BuiltinFolderImage(int size);

}  // namespace fileicon
