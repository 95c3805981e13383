// The product bitmap of the information box: the main window in miniature,
// a title bar over a folder tree and a file list split by the divider, with
// a zip archive among the files.
#include <string>
#include <vector>

#include "pm/pointers.h"
#include "resources/dialog_resources.h"

namespace resources {
namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 60;

struct Canvas {
    std::vector<std::string> rows = std::vector<std::string>(kHeight, std::string(kWidth, '.'));

    void Fill(int x, int y, int cx, int cy, char colour) {
        for (int row = y; row < y + cy && row < kHeight; ++row)
            for (int column = x; column < x + cx && column < kWidth; ++column)
                rows[row][column] = colour;
    }
    void Frame(int x, int y, int cx, int cy, char colour) {
        Fill(x, y, cx, 1, colour);
        Fill(x, y + cy - 1, cx, 1, colour);
        Fill(x, y, 1, cy, colour);
        Fill(x + cx - 1, y, 1, cy, colour);
    }
};

// Rows from the top, as XPM lists them.
Canvas Draw() {
    Canvas canvas;
    canvas.Fill(2, 2, 76, 56, 'g');
    canvas.Frame(2, 2, 76, 56, 'k');
    canvas.Fill(3, 3, 74, 8, 'b');
    canvas.Fill(5, 5, 4, 4, 'w');
    canvas.Fill(5, 13, 26, 42, 'w');
    canvas.Frame(5, 13, 26, 42, 'k');
    canvas.Fill(34, 13, 41, 42, 'w');
    canvas.Frame(34, 13, 41, 42, 'k');
    // The tree: a drive with folders one and two levels down.
    canvas.Fill(8, 16, 8, 5, 'd');
    for (int level = 0; level < 5; ++level) {
        int y = 24 + level * 6;
        int x = level == 0 || level == 4 ? 12 : 16;
        canvas.Fill(9, 18, 1, y - 16, 'd');
        canvas.Fill(9, y + 2, x - 9, 1, 'd');
        canvas.Fill(x, y, 8, 5, 'y');
        canvas.Frame(x, y, 8, 5, 'o');
    }
    // The file list: an icon and a name per row, the archive in red.
    for (int row = 0; row < 6; ++row) {
        int y = 17 + row * 6;
        canvas.Fill(37, y, 5, 5, row == 3 ? 'r' : 'b');
        canvas.Fill(45, y + 2, 18 + (row * 7) % 10, 1, 'k');
    }
    canvas.Fill(3, 57, 75, 1, 'd');
    return canvas;
}

std::string Xpm() {
    std::string xpm = "/* XPM */\nstatic const char *product[] = {\n";
    xpm += "\"" + std::to_string(kWidth) + " " + std::to_string(kHeight) + " 9 1\",\n";
    for (const char* colour :
         {". c None", "b c #2850A0", "d c #808080", "g c #C8C8C8", "k c #000000", "o c #A07820",
          "r c #C03030", "w c #FFFFFF", "y c #FFE070"})
        xpm += "\"" + std::string(colour) + "\",\n";
    Canvas canvas = Draw();
    for (const std::string& row : canvas.rows)
        xpm += "\"" + row + "\",\n";
    xpm += "};\n";
    return xpm;
}

}  // namespace

void RegisterProductBitmap() {
    std::string xpm = Xpm();
    pm::RegisterPointerResource(kProductBitmap, reinterpret_cast<const unsigned char*>(xpm.data()),
                                xpm.size());
}

}  // namespace resources
