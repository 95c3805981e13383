// Folder images drawn in the PM style: yellow folders with a black outline and
// a shadow, 18 x 12 pixels, the size the tree shows its icons at.
#include "resources/folder_pointers.h"

#include <cstring>
#include <mutex>

#include "pm/pointers.h"

namespace resources {

namespace {

constexpr char kClosedFolder[] = R"(/* XPM */
static const char *closed_folder[] = {
"18 12 5 1",
". c None",
"k c #000000",
"y c #FFE070",
"w c #FFF8C0",
"o c #808080",
"..kkkkkk..........",
".kwwwwwwk.........",
"kkkkkkkkkkkkkkkkk.",
"kyyyyyyyyyyyyyyyko",
"kywwwwwwwwwwwwwwko",
"kyyyyyyyyyyyyyyyko",
"kyyyyyyyyyyyyyyyko",
"kyyyyyyyyyyyyyyyko",
"kyyyyyyyyyyyyyyyko",
"kyyyyyyyyyyyyyyyko",
"kkkkkkkkkkkkkkkkko",
".ooooooooooooooooo"};
)";

constexpr char kOpenFolder[] = R"(/* XPM */
static const char *open_folder[] = {
"18 12 5 1",
". c None",
"k c #000000",
"y c #FFE070",
"w c #C8A030",
"o c #808080",
"..kkkkkk..........",
".kwwwwwwk.........",
"kwwwwwwwwkkkkkkk..",
"kwwwwwwwwwwwwwwk..",
"kwwkkkkkkkkkkkkkkk",
"kwkyyyyyyyyyyyyyyk",
"kwkyyyyyyyyyyyyyko",
"kkyyyyyyyyyyyyyyko",
"kkyyyyyyyyyyyyyko.",
"kyyyyyyyyyyyyyyko.",
"kkkkkkkkkkkkkkkko.",
".oooooooooooooooo."};
)";

void Register(unsigned id, const char* image) {
    pm::RegisterPointerResource(id, reinterpret_cast<const unsigned char*>(image),
                                std::strlen(image));
}

}  // namespace

void RegisterFolderPointers() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        Register(kOpenFolderPointer, kOpenFolder);
        Register(kClosedFolderPointer, kClosedFolder);
    });
}

}  // namespace resources
