// Owner drawing of the file list's names: directories stand out in colour,
// files are left to the container.
#pragma once

#include <os2.h>

#include <string>

// The text a directory's name is drawn as: a space, the name, filled with
// spaces to 260 characters and cut there.
std::string DirectoryNameText(PCSZ displayName);

// WM_DRAWITEM from a container: TRUE when the item was drawn here.
BOOL OnDrawItem(const OWNERITEM* item);
