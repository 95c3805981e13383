#include "pm/dialog/dialog_navigation.h"

#include <cctype>

#include "pm/controls/standard/mnemonic.h"

namespace pm::dialog {
namespace {

bool Usable(const NavItem& item) {
    return item.enabled && item.visible;
}
bool IsTabStop(const NavItem& item) {
    return Usable(item) && (item.style & WS_TABSTOP);
}
bool IsRadio(const NavItem& item) {
    return item.dlgCode & DLGC_RADIOBUTTON;
}

struct Group {
    size_t first;
    size_t last;
};

// A group runs from a control with WS_GROUP to the control before the next one.
Group GroupOf(const NavItems& items, size_t index) {
    size_t first = index;
    while (first > 0 && !(items[first].style & WS_GROUP)) {
        --first;
    }
    size_t last = index;
    while (last + 1 < items.size() && !(items[last + 1].style & WS_GROUP)) {
        ++last;
    }
    return {first, last};
}

template <typename Accept>
std::optional<size_t> Scan(size_t first, size_t last, size_t from, bool forward, Accept accept) {
    size_t span = last - first + 1;
    for (size_t step = 1; step <= span; ++step) {
        size_t offset = from - first;
        size_t i =
            first + (forward ? (offset + step) % span : (offset + span - step % span) % span);
        if (accept(i)) {
            return i;
        }
    }
    return std::nullopt;
}

template <typename Accept>
std::optional<size_t> FirstOrLast(size_t first, size_t last, bool wantFirst, Accept accept) {
    return Scan(first, last, wantFirst ? last : first, wantFirst, accept);
}

}  // namespace

std::optional<size_t> EnumDlgItem(const NavItems& items, std::optional<size_t> from, ULONG code) {
    if (items.empty()) {
        return std::nullopt;
    }
    size_t last = items.size() - 1;
    auto tabStop = [&](size_t i) { return IsTabStop(items[i]); };
    auto usable = [&](size_t i) { return Usable(items[i]); };
    switch (code) {
        case EDI_FIRSTTABITEM:
        case EDI_LASTTABITEM:
            return FirstOrLast(0, last, code == EDI_FIRSTTABITEM, tabStop);
        case EDI_NEXTTABITEM:
        case EDI_PREVTABITEM:
            if (!from || *from > last) {
                return FirstOrLast(0, last, code == EDI_NEXTTABITEM, tabStop);
            }
            return Scan(0, last, *from, code == EDI_NEXTTABITEM, tabStop);
        default:
            break;
    }
    if (!from || *from > last) {
        return std::nullopt;
    }
    Group group = GroupOf(items, *from);
    switch (code) {
        case EDI_FIRSTGROUPITEM:
        case EDI_LASTGROUPITEM:
            return FirstOrLast(group.first, group.last, code == EDI_FIRSTGROUPITEM, usable);
        case EDI_NEXTGROUPITEM:
        case EDI_PREVGROUPITEM:
            return Scan(group.first, group.last, *from, code == EDI_NEXTGROUPITEM, usable);
        default:
            return std::nullopt;
    }
}

std::optional<size_t> TabTarget(const NavItems& items, std::optional<size_t> from, bool forward) {
    std::optional<size_t> target =
        EnumDlgItem(items, from, forward ? EDI_NEXTTABITEM : EDI_PREVTABITEM);
    if (!target || !IsRadio(items[*target])) {
        return target;
    }
    Group group = GroupOf(items, *target);
    for (size_t i = group.first; i <= group.last; ++i) {
        if (IsRadio(items[i]) && items[i].checked && Usable(items[i])) {
            return i;
        }
    }
    return target;
}

std::optional<size_t> ArrowTarget(const NavItems& items, size_t from, bool forward) {
    return EnumDlgItem(items, from, forward ? EDI_NEXTGROUPITEM : EDI_PREVGROUPITEM);
}

std::optional<MnemonicHit> MnemonicTarget(const NavItems& items, char key) {
    char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    if (wanted == 0) {
        return std::nullopt;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (!Usable(items[i]) || controls::MnemonicOf(items[i].text) != wanted) {
            continue;
        }
        if (!(items[i].dlgCode & DLGC_STATIC)) {
            return MnemonicHit{i, i};
        }
        std::optional<size_t> next = EnumDlgItem(items, i, EDI_NEXTTABITEM);
        if (next) {
            return MnemonicHit{i, *next};
        }
    }
    return std::nullopt;
}

std::optional<size_t> EnterTarget(const NavItems& items, std::optional<size_t> focus) {
    if (focus && *focus < items.size() && Usable(items[*focus]) &&
        (items[*focus].dlgCode & DLGC_PUSHBUTTON)) {
        return focus;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (Usable(items[i]) && (items[i].dlgCode & DLGC_PUSHBUTTON) &&
            (items[i].style & BS_DEFAULT)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace pm::dialog
