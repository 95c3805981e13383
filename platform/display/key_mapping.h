// Host key events to WM_CHAR fields.
#pragma once

#include <QKeyEvent>

#include "pm/input.h"

namespace display {

// The KC_SHIFT, KC_CTRL and KC_ALT flags of the host's modifier keys, for key
// and mouse messages alike.
USHORT KeyFlagsOf(Qt::KeyboardModifiers modifiers);

// Maps a press or release. Shift+Tab presses as Backtab and releases as Tab,
// so releases reuse the virtual key their scan code pressed.
class KeyMapper {
  public:
    pm::KeyInput Map(const QKeyEvent& event);

  private:
    USHORT pressedKeys_[256] = {};
};

}  // namespace display
