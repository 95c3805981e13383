// Digit grouping with commas.
#include "panels/group_digits.h"

std::string GroupDigits(ULONGLONG value) {
    std::string digits = std::to_string(value);
    std::string grouped;
    // The leading group holds digits.size() % 3 digits, possibly none. For example, "1234567"
    // gives "1", then ",234" and ",567". The empty check keeps a comma from coming first when the
    // leading group is empty.
    size_t lead = digits.size() % 3;
    grouped.append(digits, 0, lead);
    for (size_t group = lead; group < digits.size(); group += 3) {
        if (!grouped.empty())
            grouped += ',';
        grouped.append(digits, group, 3);
    }
    return grouped;
}
