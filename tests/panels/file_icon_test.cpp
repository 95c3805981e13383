// WinLoadFileIcon: icons from the icon theme by MIME type, the built-in
// images when the theme has none, shared and private handles.
#include <QColor>
#include <QDir>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

#include "container_window_fixture.h"
#include "platform/pm/fileicon/builtin_icons.h"
#include "pm/display_driver.h"
#include "pm/pointers.h"

namespace {

// A theme of our own in which only CSV text has an icon: a solid red square.
class FileIconTest : public paneltest::ContainerWindowTest {
  protected:
    FileIconTest() {
        std::filesystem::path theme = DriveRoot().parent_path() / "icons" / "bvtest";
        std::filesystem::create_directories(theme / "32x32" / "mimetypes");
        std::ofstream(theme / "index.theme")
            << "[Icon Theme]\nName=bvtest\nDirectories=32x32/mimetypes\n\n"
               "[32x32/mimetypes]\nSize=32\nType=Fixed\n";
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(QColor(255, 0, 0));
        red.save(QString::fromStdString((theme / "32x32" / "mimetypes" / "text-csv.png").string()));
        // The icon loader belongs to the display thread.
        QString searchPath = QString::fromStdString(theme.parent_path().string());
        pm::CurrentDisplayDriver()->CallAndWait([searchPath] {
            QIcon::setThemeSearchPaths({searchPath});
            QIcon::setThemeName("bvtest");
        });
        MakeFile("TABLE.CSV");
        MakeFile("OTHER.CSV");
        MakeFile("IMAGE.XYZ123");
        MakeDirectory("DOCS");
    }

    static QRgb CentrePixel(HPOINTER icon) {
        const QImage* image = pm::PointerImage(icon);
        return image ? image->pixel(image->width() / 2, image->height() / 2) : 0;
    }
};

TEST_F(FileIconTest, ThemeIconByMimeTypeElseBuiltIn) {
    HPOINTER text = WinLoadFileIcon("C:\\TABLE.CSV", FALSE);
    ASSERT_NE(text, NULLHANDLE);
    EXPECT_EQ(CentrePixel(text), qRgb(255, 0, 0)) << "the theme's text-csv icon";

    HPOINTER unknown = WinLoadFileIcon("C:\\IMAGE.XYZ123", FALSE);
    HPOINTER folder = WinLoadFileIcon("\\DOCS", FALSE);
    ASSERT_NE(unknown, NULLHANDLE);
    ASSERT_NE(folder, NULLHANDLE);
    EXPECT_NE(CentrePixel(unknown), qRgb(255, 0, 0));
    EXPECT_NE(*pm::PointerImage(unknown), *pm::PointerImage(folder))
        << "built-in file and folder images differ";
}

TEST_F(FileIconTest, SharedIconsAreOnePerTypeAndPrivateOnesAreFreed) {
    HPOINTER shared = WinLoadFileIcon("C:\\TABLE.CSV", FALSE);
    EXPECT_EQ(WinLoadFileIcon("C:\\OTHER.CSV", FALSE), shared);
    EXPECT_TRUE(WinFreeFileIcon(shared));
    EXPECT_NE(pm::PointerImage(shared), nullptr) << "freeing a shared icon leaves it alone";

    HPOINTER own = WinLoadFileIcon("C:\\TABLE.CSV", TRUE);
    ASSERT_NE(own, NULLHANDLE);
    EXPECT_NE(own, shared);
    EXPECT_TRUE(WinFreeFileIcon(own));
    EXPECT_EQ(pm::PointerImage(own), nullptr);
}

TEST_F(FileIconTest, MissingFileHasNoIcon) {
    EXPECT_EQ(WinLoadFileIcon("C:\\GONE.TXT", FALSE), NULLHANDLE);
    EXPECT_EQ(WinLoadFileIcon("Q:\\UNMAPPED.TXT", FALSE), NULLHANDLE);
    EXPECT_EQ(WinLoadFileIcon(nullptr, FALSE), NULLHANDLE);
}

TEST(BuiltinIconTest, ImagesHaveTheAskedSizeAndAreNotBlank) {
    for (QImage image : {fileicon::BuiltinFileImage(32), fileicon::BuiltinFolderImage(16)}) {
        EXPECT_EQ(image.width(), image.height());
        EXPECT_NE(image.pixel(image.width() / 2, image.height() / 2), qRgba(0, 0, 0, 0));
    }
}

}  // namespace
