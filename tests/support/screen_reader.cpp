/*
 * Reads characters back from a frame by sampling one pixel per glyph square: the red channel of
 * that pixel is the glyph number, and its green and blue channels tell the text colour. geometryOf
 * turns a print style into square size, advance and character set, and readCentre does the
 * sampling. readText, readLine and readPrinted step along a line by the advance. readPrinted first
 * counts the run of white or red cells and then hands that length to readText. expectTexts,
 * screenShown and redEntry build test checks on readPrinted and readGlyphAt.
 */
#include "support/screen_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/glyph_sheet.h"

namespace {

// width and height are the glyph square in frame pixels; advance is the step from one glyph's left
// edge to the next, smaller than the width, so neighbouring squares overlap.
struct StyleGeometry {
    double width, height, advance;
    int set;  // 0: first 128 glyphs, 1: second 128
};

// Only 0 and 2 have their own sizes; 1 and every other value, negative ones too, take the 16x16
// default.
StyleGeometry geometryOf(int style) {
    switch (style) {
    case 0: return {24.0, 32.0, 22.5, 0};
    case 2: return {9.6, 11.2, 9.0, 1};
    default: return {16.0, 16.0, 15.0, 1};
    }
}

// The sample is the pixel holding the square's centre. For style 1 at (20, 20) that is floor(28),
// floor(28), so (28, 28). A black pixel or a centre off the frame returns glyph -1 with colour
// None. Green and blue equal to the sheet's coded values mean white text; both zero means red
// text, where only the red channel, and with it the glyph number, survives.
PrintedGlyph readCentre(const headless::Frame& frame, double left, double top, const StyleGeometry& g) {
    const int px = int(std::floor(left + g.width / 2));
    const int py = int(std::floor(top + g.height / 2));
    PrintedGlyph out;
    if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) return out;
    const headless::Frame::Pixel p = frame.at(px, py);
    if (p.r == 0 && p.g == 0 && p.b == 0) return out;
    out.glyph = p.r;
    if (p.g == codedsheet::CodedGreen && p.b == codedsheet::CodedBlue) {
        out.colour = GlyphColour::White;
    } else if (p.g == 0 && p.b == 0) {
        out.colour = GlyphColour::Red;
    } else {
        out.colour = GlyphColour::Other;
    }
    return out;
}

// Character code c of set s is drawn by glyph s*128 + c - 32, for the glyphs 0..255 only.
char characterOf(int glyph, int set) {
    // For example, glyph 33 in set 0 gives 65, 'A', and glyph 161 in set 1 gives 161 - 128 + 32 =
    // 65 as well. Glyph 0 in set 1 gives -96, which is out of range and reads as '?'.
    const int code = glyph - 128 * set + 32;
    return (code >= 0 && code <= 255) ? char(code) : '?';
}

}  // namespace

PrintedGlyph readGlyphAt(const headless::Frame& frame, int x, int y, int style) {
    return readCentre(frame, x, y, geometryOf(style));
}

// A blank cell adds a space but leaves the colour alone. The first printed glyph sets the colour,
// and any later glyph of another colour turns it into Other. When every cell is blank, the text is
// all spaces and the colour stays None.
PrintedText readText(const headless::Frame& frame, int x, int y, int style, std::size_t length) {
    const StyleGeometry geometry = geometryOf(style);
    PrintedText out;
    bool anyPrinted = false;
    for (std::size_t k = 0; k < length; ++k) {
        // The position is computed in double, so style 0's half-pixel advance builds up exactly:
        // cell 2 starts at x + 45.0 and cell 1 at x + 22.5.
        const PrintedGlyph glyph = readCentre(frame, x + double(k) * geometry.advance, y, geometry);
        if (glyph.colour == GlyphColour::None) {
            out.text += ' ';
            continue;
        }
        out.text += characterOf(glyph.glyph, geometry.set);
        if (!anyPrinted) {
            out.colour = glyph.colour;
            anyPrinted = true;
        } else if (out.colour != glyph.colour) {
            out.colour = GlyphColour::Other;
        }
    }
    return out;
}

// Unlike readPrinted, this keeps glyphs of any colour, Other included, and stops only at a blank
// cell or the frame's right edge.
std::string readLine(const headless::Frame& frame, int x, int y, int style) {
    const StyleGeometry geometry = geometryOf(style);
    std::string out;
    for (int k = 0;; ++k) {
        const double left = x + k * geometry.advance;
        // The loop has no bound of its own; this edge test stops it once the sampled centre would
        // leave the frame.
        if (std::floor(left + geometry.width / 2) >= frame.width) break;
        const PrintedGlyph glyph = readCentre(frame, left, y, geometry);
        if (glyph.colour == GlyphColour::None) break;
        out += characterOf(glyph.glyph, geometry.set);
    }
    return out;
}

// Two passes. The first counts cells up to the first one that is neither White nor Red, so a
// picture drawn over the line also ends the text. readText then reads exactly those cells and
// works out their shared colour.
PrintedText readPrinted(const headless::Frame& frame, int x, int y, int style) {
    const StyleGeometry geometry = geometryOf(style);
    std::size_t length = 0;
    for (;; ++length) {
        const double left = x + double(length) * geometry.advance;
        if (std::floor(left + geometry.width / 2) >= frame.width) break;
        const GlyphColour colour = readCentre(frame, left, y, geometry).colour;
        if (colour != GlyphColour::White && colour != GlyphColour::Red) break;
    }
    // A text with no cells comes back as empty text with colour None.
    if (length == 0) return {};
    return readText(frame, x, y, style, length);
}

void expectTexts(const headless::Frame& frame, const std::vector<ExpectedText>& texts) {
    for (const ExpectedText& expected : texts) {
        // The trace puts the expected text and its position on any failure below, since one frame
        // usually checks several texts.
        SCOPED_TRACE("\"" + expected.text + "\" at " + std::to_string(expected.x) + "," +
                     std::to_string(expected.y));
        const PrintedText printed = readPrinted(frame, expected.x, expected.y, expected.style);
        EXPECT_EQ(printed.text, expected.text);
        EXPECT_EQ(printed.colour, expected.colour);
    }
}

std::string screenShown(const headless::Frame& frame) {
    // The title is checked first and in style 0. Every other screen is told apart by the style-1
    // heading at (20, 20).
    if (readPrinted(frame, 120, 180, 0).text == "RPG GAME VARDEL STYLE.") return "title";
    const std::string heading = readPrinted(frame, 20, 20).text;
    if (heading == "HOW TO PLAY") return "how to play";
    // Of the character-selection screens, name, skill and class each have a text of their own. A
    // selection frame with none of them counts as gender.
    if (heading != "CHARACTER SELECTION") return "world";
    if (readPrinted(frame, 20, 300).text == "Name") return "name";
    if (readPrinted(frame, 320, 100).text == "Points Remaining") return "skill";
    if (readPrinted(frame, 20, 60).text == "Character Class") return "class";
    return "gender";
}

// Only the first glyph of each entry is read, in style 1; for ClassEntries, entry 3 is sampled at
// y = 80 + 3 * 20 = 140.
int redEntry(const headless::Frame& frame, const MenuEntries& menu) {
    int found = -1;
    for (int entry = 0; entry < menu.entries; ++entry) {
        if (readGlyphAt(frame, menu.x, menu.firstY + entry * menu.spacing, 1).colour != GlyphColour::Red)
            continue;
        // A second red entry makes the answer -1 at once, so -1 means both "none" and "more than
        // one".
        if (found != -1) return -1;
        found = entry;
    }
    return found;
}
