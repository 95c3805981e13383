// The directory bookmarks: ten remembered directories to jump to, and the
// current source directory stored in one of them.
#pragma once

struct AppState;

// Placed at the main frame's top right corner; a chosen bookmark becomes the
// source directory once the dialog has closed.
void EditBookmarks(AppState& state);
