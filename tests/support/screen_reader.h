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
#include <vector>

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

// The text printed at (x, y) in the style, and its colour: the glyphs up to the first cell that
// shows neither white nor red text (the background, the right edge, or a picture drawn over the
// rest of the line).
PrintedText readPrinted(const headless::Frame& frame, int x, int y, int style = 1);

// A text a frame should show at (x, y), all in one colour.
struct ExpectedText {
    int x, y;
    std::string text;
    GlyphColour colour;
    int style = 1;
};
// Checks each text with readPrinted (a test failure names the text and its place).
void expectTexts(const headless::Frame& frame, const std::vector<ExpectedText>& texts);

// Which screen a frame shows, told by the texts only that screen prints: "title", "how to play",
// "gender", "class", "skill", "name", or "world" for a frame with none of them.
std::string screenShown(const headless::Frame& frame);

// A menu's entries: the first glyph of each, one under the other.
struct MenuEntries {
    int x, firstY, spacing, entries;
};
constexpr MenuEntries TitleEntries{240, 260, 40, 2};
constexpr MenuEntries GenderEntries{40, 40, 20, 2};
constexpr MenuEntries ClassEntries{40, 80, 20, 8};
constexpr MenuEntries SkillRows{40, 120, 20, 9};  // the eight stats and "Next >>"

// The one entry drawn red; -1 when there is none or more than one.
int redEntry(const headless::Frame& frame, const MenuEntries& menu);
