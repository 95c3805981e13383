// The face map: System VIO -> monospace, Tms Rmn -> serif, Helv and WarpSans
// (and anything unknown) -> sans.
#include "pm/fonts.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace pm {

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kScreenDotsPerInch = 96;

std::string Lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool StripSuffix(std::string& face, std::string_view suffix) {
    if (face.size() > suffix.size() && face.ends_with(suffix)) {
        face.resize(face.size() - suffix.size());
        return true;
    }
    return false;
}

}  // namespace

QFont FontFromPmName(std::string_view pmName) {
    auto dot = pmName.find('.');
    int points = 9;
    std::string face = "warpsans";
    if (dot != std::string_view::npos) {
        std::from_chars(pmName.data(), pmName.data() + dot, points);
        face = Lower(pmName.substr(dot + 1));
    }
    points = std::clamp(points, 1, 96);
    bool bold = StripSuffix(face, " bold");
    bool italic = StripSuffix(face, " italic");
    QFont font;
    if (face == "system vio" || face.find("courier") != std::string::npos ||
        face.find("mono") != std::string::npos) {
        font.setFamily("DejaVu Sans Mono");
        font.setPixelSize(face == "system vio" ? points + 7
                                               : points * kScreenDotsPerInch / kPointsPerInch);
    } else {
        bool serif = face == "tms rmn" || face.find("times") != std::string::npos;
        font.setFamily(serif ? "DejaVu Serif" : "DejaVu Sans");
        font.setPixelSize(std::max(1, points * kScreenDotsPerInch / kPointsPerInch));
    }
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace pm
