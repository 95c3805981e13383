// DrgVerifyRMF: whether an item offers a rendering mechanism and format. The
// item's RMF string lists "<mechanism,format>" pairs and "(m1,m2)x(f1,f2)"
// products (every mechanism with every format), separated by commas.
#include <string>
#include <string_view>
#include <vector>

#include <os2.h>

#include "drg/drag_strings.h"

namespace drg {

namespace {

std::string_view Trim(std::string_view text) {
    const char* space = " \t";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::vector<std::string_view> SplitCommas(std::string_view list) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t comma = list.find(','); comma != std::string_view::npos;
         comma = list.find(',', start)) {
        parts.push_back(Trim(list.substr(start, comma - start)));
        start = comma + 1;
    }
    parts.push_back(Trim(list.substr(start)));
    return parts;
}

// The text between `open` at `pos` and the next `close`; advances pos past
// it. False on a malformed string.
bool TakeGroup(std::string_view rmf, size_t& pos, char open, char close, std::string_view& group) {
    if (pos >= rmf.size() || rmf[pos] != open) {
        return false;
    }
    size_t end = rmf.find(close, pos + 1);
    if (end == std::string_view::npos) {
        return false;
    }
    group = rmf.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    return true;
}

void SkipSpaces(std::string_view rmf, size_t& pos) {
    while (pos < rmf.size() && (rmf[pos] == ' ' || rmf[pos] == '\t')) {
        ++pos;
    }
}

bool Matches(std::string_view offered, PCSZ wanted) {
    return wanted == nullptr || offered == wanted;
}

bool AnyMatches(const std::vector<std::string_view>& mechanisms,
                const std::vector<std::string_view>& formats, PCSZ mechanism, PCSZ format) {
    for (std::string_view m : mechanisms) {
        for (std::string_view f : formats) {
            if (Matches(m, mechanism) && Matches(f, format)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool RmfOffers(std::string_view rmf, PCSZ mechanism, PCSZ format) {
    size_t pos = 0;
    while (true) {
        SkipSpaces(rmf, pos);
        if (pos >= rmf.size()) {
            return false;
        }
        std::string_view group;
        if (rmf[pos] == '<') {
            if (!TakeGroup(rmf, pos, '<', '>', group)) {
                return false;
            }
            std::vector<std::string_view> pair = SplitCommas(group);
            if (pair.size() == 2 && AnyMatches({pair[0]}, {pair[1]}, mechanism, format)) {
                return true;
            }
        } else {
            std::string_view formats;
            if (!TakeGroup(rmf, pos, '(', ')', group)) {
                return false;
            }
            SkipSpaces(rmf, pos);
            if (pos >= rmf.size() || (rmf[pos] != 'x' && rmf[pos] != 'X')) {
                return false;
            }
            ++pos;
            SkipSpaces(rmf, pos);
            if (!TakeGroup(rmf, pos, '(', ')', formats)) {
                return false;
            }
            if (AnyMatches(SplitCommas(group), SplitCommas(formats), mechanism, format)) {
                return true;
            }
        }
        SkipSpaces(rmf, pos);
        if (pos < rmf.size() && rmf[pos] == ',') {
            ++pos;
        }
    }
}

}  // namespace drg

BOOL DrgVerifyRMF(PDRAGITEM pditem, PCSZ mechanism, PCSZ format) {
    if (pditem == nullptr) {
        return FALSE;
    }
    return drg::RmfOffers(drg::StringOf(pditem->hstrRMF), mechanism, format) ? TRUE : FALSE;
}
