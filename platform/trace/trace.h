// The program's one trace switch: BREVANTO_TRACE holds module names separated
// by commas ("pm,cnr,prf"). A module makes one Channel and writes its lines
// through it; a channel that is off costs one flag test per line.
#pragma once

#include <string_view>

namespace trace {

// Whether a comma-separated list names the module exactly ("pm" is not "npm").
bool ListNames(std::string_view list, std::string_view module);

class Channel {
  public:
    // Reads BREVANTO_TRACE once; make the channel a function-local static.
    explicit Channel(std::string_view module);

    bool on() const { return on_; }

    // One line "module [thread] text" on stderr, written in one piece so that
    // lines of two threads never interleave.
    void Line(const char* format, ...) const __attribute__((format(printf, 2, 3)));

  private:
    std::string_view module_;
    bool on_;
};

}  // namespace trace
