// The program's private runtime directory, where lock files and sockets live
// rather than beside the files they guard.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dos {

// $XDG_RUNTIME_DIR/brevanto/<sub> (without XDG_RUNTIME_DIR,
// /tmp/brevanto-<uid>/<sub>), each level made 0700 when missing. None when a
// level is a link or belongs to someone else: a shared /tmp may hold a trap.
std::optional<std::string> PrivateRuntimeDirectory(std::string_view sub);

}  // namespace dos
