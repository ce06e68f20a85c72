// Reads text back from a presented frame, for text printed by the game's Font with the coded glyph
// sheet (support/glyph_sheet.h) loaded as its picture, over a black background.
//
// Positions are those given to Font::print: the top-left of the first glyph, in frame pixels with
// (0,0) at the top-left. Each glyph is read at the one pixel nearest its square's centre:
//   style 0: 24x32 squares, advance 22.5   (first set: character = glyph + 32)
//   style 1: 16x16 squares, advance 15     (second set: character = glyph - 96)
//   style 2: 9.6x11.2 squares, advance 9   (second set)
//   style 3 or more: as style 1
// so glyph k of a line starts at x + k * advance.
#pragma once

#include <cstddef>
#include <string>

#include "platform/headless/headless_control.h"

enum class GlyphColour {
    White,  // printed in white: the sheet's own colour
    Red,    // printed in pure red: only the red channel survives
    Other,  // anything else (another colour, a mix, something drawn over the text)
    None,   // black background: nothing printed there (or glyph 0 printed in red)
};

struct PrintedGlyph {
    using Colour = GlyphColour;
    // The glyph number (0..255) read from the red channel. Exact for White and Red; for Other it
    // is only meaningful when the text colour's red component was full (e.g. yellow). -1 for None.
    int glyph = -1;
    Colour colour = Colour::None;
};

struct PrintedText {
    using Colour = GlyphColour;
    std::string text;
    // The colour all printed glyphs share, Other if they differ, None if no glyph was found.
    Colour colour = Colour::None;
};

// The glyph whose square (at the style's size) has its top-left at (x, y). A centre outside the
// frame reads as None.
PrintedGlyph readGlyphAt(const headless::Frame& frame, int x, int y, int style);

// `length` successive glyphs from (x, y), mapped back to characters of the style's set.
// A blank cell reads as ' ' and does not count towards the colour (in red, style 0's space is
// blank). A glyph that no character of the style draws reads as '?'.
PrintedText readText(const headless::Frame& frame, int x, int y, int style, std::size_t length);

// The characters from (x, y) up to the first blank cell or the right edge of the frame.
std::string readLine(const headless::Frame& frame, int x, int y, int style);
