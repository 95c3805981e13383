// The values of a spin button: a numeric range or an array of texts, the
// current value, spinning with wrap-around, and reading back typed text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <os2.h>

namespace pm::controls {

class SpinValues {
  public:
    bool isArray() const { return !texts_.empty(); }
    LONG lower() const { return lower_; }
    LONG upper() const { return upper_; }
    // The numeric value, or the index in the array.
    LONG current() const { return current_; }

    // Numeric range; the current value is clamped into it. A reversed range
    // is refused.
    bool SetLimits(LONG upper, LONG lower);
    // An array of texts replaces the numeric range; an empty array goes back
    // to numbers 0 to 0.
    void SetArray(std::vector<std::string> texts);
    // Out-of-range values are refused.
    bool SetCurrent(LONG value);
    // Moves by `steps`, wrapping past either end as PM spin buttons do.
    void Spin(LONG steps);

    // What the field shows for the current value; zero-padded to `width`
    // characters when `padWidth` is set.
    std::string Text(size_t padWidth = 0) const;
    // Takes typed text as the value if it names one (a number in range, or
    // an array text ignoring case). Returns the value or nothing.
    std::optional<LONG> Parse(std::string_view text) const;

  private:
    std::vector<std::string> texts_;
    LONG lower_ = 0;
    LONG upper_ = 0;
    LONG current_ = 0;
};

}  // namespace pm::controls
