// The one PM look: 3-D borders, button faces, focus frames, emphasis, check
// marks, arrows, labels and system icons, in the system colours. Every control
// draws through these, so the whole look lives here. Colours are 0xRRGGBB.
#pragma once

#include <QImage>

#include <string_view>

#include <os2.h>

namespace pm::look {

enum class Edge { kRaised, kSunken };
enum class Arrow { kUp, kDown, kLeft, kRight };

struct ButtonState {
    bool pressed = false;
    bool isDefault = false;
    bool focused = false;
    bool enabled = true;
};

// System colour (SYSCLR_*) or colour index (CLR_*) as RGB.
ULONG Rgb(LONG color);
// A window's colours: its presentation parameters (or its ancestors'),
// else the given system colour.
ULONG Foreground(HWND hwnd, LONG defaultColor = SYSCLR_WINDOWTEXT);
ULONG Background(HWND hwnd, LONG defaultColor = SYSCLR_WINDOW);
ULONG HiliteForeground(HWND hwnd);
ULONG HiliteBackground(HWND hwnd);
ULONG DisabledForeground(HWND hwnd);

void Fill(HPS hps, const RECTL& rect, ULONG rgb);
// A 3-D edge `width` pixels wide; returns the rectangle inside it.
RECTL DrawEdge(HPS hps, const RECTL& rect, Edge edge, LONG width = 1);
// A push-button face (border, default ring, face colour); returns the
// rectangle for its text or image, shifted when pressed.
RECTL DrawButtonFace(HPS hps, const RECTL& rect, const ButtonState& state);
void DrawFocusFrame(HPS hps, const RECTL& rect);
// Selected-item background in the window's highlight colour.
void DrawSelection(HPS hps, const RECTL& rect, HWND hwnd);
// Text with "~" mnemonics; dimmed when disabled. flags are DT_* alignment.
void DrawLabel(HPS hps, const RECTL& rect, std::string_view text, ULONG flags, ULONG rgb,
               bool enabled);
void DrawCheckMark(HPS hps, const RECTL& rect, ULONG rgb);
void DrawArrow(HPS hps, const RECTL& rect, Arrow direction, ULONG rgb);
void DrawSeparator(HPS hps, const RECTL& rect);
// A loaded pointer's image, or a drawn system icon (SPTR_ICON*, SPTR_FILE ...).
void DrawPointerImage(HPS hps, const RECTL& box, HPOINTER hptr, bool halftoned);
// The same image on its own, transparent around it (a drag image).
QImage PointerImageOfSize(HPOINTER hptr, int size);

struct FontInfo {
    LONG height;
    LONG ascent;
    LONG descent;
    LONG averageWidth;
};
FontInfo QueryFontInfo(HPS hps);
SIZEL TextExtent(HPS hps, std::string_view text);

}  // namespace pm::look
