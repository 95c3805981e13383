#include "accel_table.h"

namespace pm {
namespace {

constexpr USHORT kModifierFlags = AF_SHIFT | AF_CONTROL | AF_ALT;

// KC_SHIFT, KC_CTRL and KC_ALT expressed as AF_ bits.
USHORT ModifiersOf(const KeyStroke& key) {
    USHORT modifiers = 0;
    if (key.flags & KC_SHIFT) {
        modifiers |= AF_SHIFT;
    }
    if (key.flags & KC_CTRL) {
        modifiers |= AF_CONTROL;
    }
    if (key.flags & KC_ALT) {
        modifiers |= AF_ALT;
    }
    return modifiers;
}

USHORT FoldLetter(USHORT c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<USHORT>(c - 'A' + 'a') : c;
}

// Ctrl with a letter may arrive as the control character (Ctrl+C as 3).
USHORT TypedCharacter(const KeyStroke& key) {
    if ((key.flags & KC_CTRL) && key.character >= 1 && key.character <= 26) {
        return static_cast<USHORT>('a' + key.character - 1);
    }
    return key.character;
}

enum class CaseRule { kExact, kFolded };

bool CharacterEntryMatches(const ACCEL& entry, const KeyStroke& key, CaseRule rule) {
    USHORT typed = TypedCharacter(key);
    if (typed == 0) {
        return false;
    }
    USHORT modifiers = ModifiersOf(key);
    USHORT compared = (entry.fs & AF_SHIFT) ? kModifierFlags : (AF_CONTROL | AF_ALT);
    if ((entry.fs & compared) != (modifiers & compared)) {
        return false;
    }
    if (rule == CaseRule::kExact) {
        return entry.key == typed;
    }
    return (modifiers & (AF_CONTROL | AF_ALT)) && FoldLetter(entry.key) == FoldLetter(typed);
}

bool KeyEntryMatches(const ACCEL& entry, const KeyStroke& key) {
    if ((entry.fs & kModifierFlags) != ModifiersOf(key)) {
        return false;
    }
    if (entry.fs & AF_VIRTUALKEY) {
        return (key.flags & KC_VIRTUALKEY) && entry.key == key.virtualKey;
    }
    return (entry.fs & AF_SCANCODE) && (key.flags & KC_SCANCODE) && entry.key == key.scanCode;
}

bool EntryMatches(const ACCEL& entry, const KeyStroke& key, CaseRule rule) {
    bool released = (key.flags & KC_KEYUP) != 0;
    bool loneKeyEntry = (entry.fs & AF_LONEKEY) != 0;
    if (released != loneKeyEntry || (loneKeyEntry && !(key.flags & KC_LONEKEY))) {
        return false;
    }
    if (entry.fs & (AF_VIRTUALKEY | AF_SCANCODE)) {
        return rule == CaseRule::kExact && KeyEntryMatches(entry, key);
    }
    return CharacterEntryMatches(entry, key, rule);
}

AccelMatch ResultOf(const ACCEL& entry) {
    if (entry.fs & AF_SYSCOMMAND) {
        return {WM_SYSCOMMAND, entry.cmd};
    }
    if (entry.fs & AF_HELP) {
        return {WM_HELP, entry.cmd};
    }
    return {WM_COMMAND, entry.cmd};
}

}  // namespace

KeyStroke KeyStroke::FromCharMessage(MPARAM mp1, MPARAM mp2) {
    return {SHORT1FROMMP(mp1), CHAR4FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)};
}

std::optional<AccelMatch> MatchAccelerator(const std::vector<ACCEL>& table, const KeyStroke& key) {
    for (CaseRule rule : {CaseRule::kExact, CaseRule::kFolded}) {
        for (const ACCEL& entry : table) {
            if (EntryMatches(entry, key, rule)) {
                return ResultOf(entry);
            }
        }
    }
    return std::nullopt;
}

}  // namespace pm
