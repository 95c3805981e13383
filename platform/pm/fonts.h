// PM font names ("points.face") mapped to the installed DejaVu faces.
#pragma once

#include <QFont>

#include <string>
#include <string_view>

namespace pm {

// The font controls use when no presentation parameter names one.
inline constexpr const char* kDefaultFontName = "9.WarpSans";

// "System VIO" sizes are cell sizes, shown so that "5.System VIO" fills a
// 17-pixel line; other faces use their points at 96 dots per inch.
QFont FontFromPmName(std::string_view pmName);

}  // namespace pm
