// Host key events to WM_CHAR fields.
#pragma once

#include <QKeyEvent>

#include "pm/input.h"

namespace display {

// Maps a press or release. Shift+Tab presses as Backtab and releases as Tab,
// so releases reuse the virtual key their scan code pressed.
class KeyMapper {
  public:
    pm::KeyInput Map(const QKeyEvent& event);

  private:
    USHORT pressedKeys_[256] = {};
};

}  // namespace display
