// Build step: writes the program's icon resource as the PNG files a desktop's
// icon theme takes, one per size: <directory>/<size>x<size>/apps/brevanto.png.
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <os2.h>

#include "pm/pointers.h"
#include "resources/program_icon.h"
#include "resources/program_resources.h"

namespace {

// The icon is drawn for 32 pixels: whole multiples keep its pixels sharp,
// other sizes are smoothed.
QImage Scaled(const QImage& icon, int size) {
    bool wholeMultiple = size % icon.width() == 0;
    return icon.scaled(size, size, Qt::KeepAspectRatio,
                       wholeMultiple ? Qt::FastTransformation : Qt::SmoothTransformation);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIRECTORY SIZE...\n", argv[0]);
        return 2;
    }
    resources::RegisterProgramIcon();
    const QImage* icon =
        pm::PointerImage(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, resources::kMainWindowId));
    if (icon == nullptr || icon->isNull()) {
        std::fprintf(stderr, "%s: the program icon resource cannot be read\n", argv[0]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        std::string edge = std::to_string(size);
        std::filesystem::path folder =
            std::filesystem::path(argv[1]) / (edge + "x" + edge) / "apps";
        std::filesystem::create_directories(folder);
        std::filesystem::path file = folder / "brevanto.png";
        if (size <= 0 || !Scaled(*icon, size).save(QString::fromStdString(file.string()), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}
