// The Warp colour scheme: grey 3-D faces, dark blue titles, white fields.
#include "pm/colors.h"

#include <array>
#include <cstddef>

namespace pm {

namespace {

constexpr std::array<ULONG, 16> kColorTable = {
    0xFFFFFF,  // CLR_BACKGROUND
    0x0000FF,  // CLR_BLUE
    0xFF0000,  // CLR_RED
    0xFF00FF,  // CLR_PINK
    0x00FF00,  // CLR_GREEN
    0x00FFFF,  // CLR_CYAN
    0xFFFF00,  // CLR_YELLOW
    0x000000,  // CLR_NEUTRAL
    0x808080,  // CLR_DARKGRAY
    0x000080,  // CLR_DARKBLUE
    0x800000,  // CLR_DARKRED
    0x800080,  // CLR_DARKPINK
    0x008000,  // CLR_DARKGREEN
    0x008080,  // CLR_DARKCYAN
    0x808000,  // CLR_BROWN
    0xCCCCCC,  // CLR_PALEGRAY
};

// SYSCLR_SHADOWHILITEBGND (-50) up to SYSCLR_HELPHILITE (-10).
constexpr std::array<ULONG, 41> kSystemColors = {
    0x808080,  // SHADOWHILITEBGND
    0xFFFFFF,  // SHADOWHILITEFGND
    0x808080,  // SHADOWTEXT
    0xFFFFFF,  // ENTRYFIELD
    0x808080,  // MENUDISABLEDTEXT
    0x000000,  // MENUHILITE
    0xCCCCCC,  // MENUHILITEBGND
    0xCCCCCC,  // PAGEBACKGROUND
    0xCCCCCC,  // FIELDBACKGROUND
    0xFFFFFF,  // BUTTONLIGHT
    0xCCCCCC,  // BUTTONMIDDLE
    0x808080,  // BUTTONDARK
    0x000000,  // BUTTONDEFAULT
    0x000080,  // TITLEBOTTOM
    0x808080,  // SHADOW
    0x000000,  // ICONTEXT
    0xCCCCCC,  // DIALOGBACKGROUND
    0xFFFFFF,  // HILITEFOREGROUND
    0x000080,  // HILITEBACKGROUND
    0xCCCCCC,  // INACTIVETITLETEXTBGND
    0x000080,  // ACTIVETITLETEXTBGND
    0x808080,  // INACTIVETITLETEXT
    0xFFFFFF,  // ACTIVETITLETEXT
    0x000000,  // OUTPUTTEXT
    0x000000,  // WINDOWSTATICTEXT
    0xCCCCCC,  // SCROLLBAR
    0x408080,  // BACKGROUND (desktop)
    0x000080,  // ACTIVETITLE
    0xCCCCCC,  // INACTIVETITLE
    0xCCCCCC,  // MENU
    0xFFFFFF,  // WINDOW
    0x000000,  // WINDOWFRAME
    0x000000,  // MENUTEXT
    0x000000,  // WINDOWTEXT
    0xFFFFFF,  // TITLETEXT
    0xCCCCCC,  // ACTIVEBORDER
    0xCCCCCC,  // INACTIVEBORDER
    0xCCCCCC,  // APPWORKSPACE
    0xFFFFFF,  // HELPBACKGROUND
    0x000080,  // HELPTEXT
    0x800000,  // HELPHILITE
};

}  // namespace

bool IsColorIndex(LONG color) {
    return (color >= CLR_ERROR && color <= CLR_PALEGRAY);
}

ULONG RgbFromColor(LONG color) {
    if (color >= CLR_BACKGROUND && color <= CLR_PALEGRAY) {
        return kColorTable[static_cast<std::size_t>(color)];
    }
    if (color >= SYSCLR_SHADOWHILITEBGND && color <= SYSCLR_HELPHILITE) {
        return kSystemColors[static_cast<std::size_t>(color - SYSCLR_SHADOWHILITEBGND)];
    }
    switch (color) {
        case CLR_WHITE:
            return 0xFFFFFF;
        case CLR_BLACK:
        case CLR_DEFAULT:
            return 0x000000;
        default:
            return static_cast<ULONG>(color) & 0xFFFFFF;
    }
}

}  // namespace pm
