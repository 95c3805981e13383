#include "pm/controls/standard/spin_values.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace pm::controls {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool SpinValues::SetLimits(LONG upper, LONG lower) {
    if (upper < lower) {
        return false;
    }
    texts_.clear();
    upper_ = upper;
    lower_ = lower;
    current_ = std::clamp(current_, lower_, upper_);
    return true;
}

void SpinValues::SetArray(std::vector<std::string> texts) {
    texts_ = std::move(texts);
    lower_ = 0;
    upper_ = texts_.empty() ? 0 : static_cast<LONG>(texts_.size()) - 1;
    current_ = 0;
}

bool SpinValues::SetCurrent(LONG value) {
    if (value < lower_ || value > upper_) {
        return false;
    }
    current_ = value;
    return true;
}

void SpinValues::Spin(LONG steps) {
    long long span = static_cast<long long>(upper_) - lower_ + 1;
    long long offset = (static_cast<long long>(current_) - lower_ + steps) % span;
    if (offset < 0) {
        offset += span;
    }
    current_ = static_cast<LONG>(lower_ + offset);
}

std::string SpinValues::Text(size_t padWidth) const {
    if (isArray()) {
        return texts_[current_];
    }
    std::string digits =
        std::to_string(current_ < 0 ? -static_cast<long long>(current_) : current_);
    if (digits.size() < padWidth) {
        digits.insert(0, padWidth - digits.size() - (current_ < 0 ? 1 : 0), '0');
    }
    return current_ < 0 ? "-" + digits : digits;
}

std::optional<LONG> SpinValues::Parse(std::string_view text) const {
    if (isArray()) {
        for (size_t i = 0; i < texts_.size(); ++i) {
            if (EqualIgnoringCase(texts_[i], text)) {
                return static_cast<LONG>(i);
            }
        }
        return std::nullopt;
    }
    LONG value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lower_ ||
        value > upper_) {
        return std::nullopt;
    }
    return value;
}

}  // namespace pm::controls
