// The program's icon drawn in the PM style: a window with its title bar over
// two panes, a folder tree on the left and a file list on the right.
#include "resources/program_icon.h"

#include <cstring>

#include "pm/pointers.h"
#include "resources/program_resources.h"

namespace resources {

namespace {

constexpr char kProgramIcon[] = R"(/* XPM */
static const char *program_icon[] = {
"32 32 8 1",
". c None",
"b c #2850A0",
"d c #808080",
"g c #C8C8C8",
"k c #000000",
"o c #808080",
"w c #FFFFFF",
"y c #FFE070",
"................................",
"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
"kbbbbbbbbbbbbbbbbbbbbbbbbbbbbk..",
"kbwwwbbbbbbbbbbbbbbbbbbbbbbbbko.",
"kbwwwbbbbbbbbbbbbbbbbbbbbbbbbko.",
"kbbbbbbbbbbbbbbbbbbbbbbbbbbbbko.",
"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkko.",
"kggggggggggggggggggggggggggggko.",
"kgkkkkkkkkkkkgkkkkkkkkkkkkkkgko.",
"kgkwwwwwwwwwkgkwwwwwwwwwwwwkgko.",
"kgkyywwwwwwwkgkwyywwwwwwwwwkgko.",
"kgkkkkkkwwwwkgkwyywkkkkkkkwkgko.",
"kgkkyyykwwwwkgkwwwwwwwwwwwwkgko.",
"kgkkkkkkwwwwkgkwyywwwwwwwwwkgko.",
"kgkwdwyywwwwkgkwyywkkkkkwwwkgko.",
"kgkwdwkkkkkwkgkwwwwwwwwwwwwkgko.",
"kgkwddkyyykwkgkwddwwwwwwwwwkgko.",
"kgkwdwkkkkkwkgkwddwkkkkkkwwkgko.",
"kgkwdwyywwwwkgkwwwwwwwwwwwwkgko.",
"kgkwdwkkkkkwkgkwddwwwwwwwwwkgko.",
"kgkwddkyyykwkgkwddwkkkkwwwwkgko.",
"kgkwdwkkkkkwkgkwwwwwwwwwwwwkgko.",
"kgkwdwyywwwwkgkwddwwwwwwwwwkgko.",
"kgkwdwkkkkkwkgkwddwkkkkkkkwkgko.",
"kgkwddkyyykwkgkwwwwwwwwwwwwkgko.",
"kgkwwwkkkkkwkgkwwwwwwwwwwwwkgko.",
"kgkwwwwwwwwwkgkwwwwwwwwwwwwkgko.",
"kgkkkkkkkkkkkgkkkkkkkkkkkkkkgko.",
"kggggggggggggggggggggggggggggko.",
"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkko.",
"..ooooooooooooooooooooooooooooo.",
"................................"};
)";

}  // namespace

void RegisterProgramIcon() {
    pm::RegisterPointerResource(kMainWindowId, reinterpret_cast<const unsigned char*>(kProgramIcon),
                                std::strlen(kProgramIcon));
}

}  // namespace resources
