#include "support/screen_reader.h"

#include <cmath>

#include "support/glyph_sheet.h"

namespace {

struct StyleGeometry {
    double width, height, advance;
    int set;  // 0: first 128 glyphs, 1: second 128
};

StyleGeometry geometryOf(int style) {
    switch (style) {
    case 0: return {24.0, 32.0, 22.5, 0};
    case 2: return {9.6, 11.2, 9.0, 1};
    default: return {16.0, 16.0, 15.0, 1};
    }
}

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
    const int code = glyph - 128 * set + 32;
    return (code >= 0 && code <= 255) ? char(code) : '?';
}

}  // namespace

PrintedGlyph readGlyphAt(const headless::Frame& frame, int x, int y, int style) {
    return readCentre(frame, x, y, geometryOf(style));
}

PrintedText readText(const headless::Frame& frame, int x, int y, int style, std::size_t length) {
    const StyleGeometry geometry = geometryOf(style);
    PrintedText out;
    bool anyPrinted = false;
    for (std::size_t k = 0; k < length; ++k) {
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

std::string readLine(const headless::Frame& frame, int x, int y, int style) {
    const StyleGeometry geometry = geometryOf(style);
    std::string out;
    for (int k = 0;; ++k) {
        const double left = x + k * geometry.advance;
        if (std::floor(left + geometry.width / 2) >= frame.width) break;
        const PrintedGlyph glyph = readCentre(frame, left, y, geometry);
        if (glyph.colour == GlyphColour::None) break;
        out += characterOf(glyph.glyph, geometry.set);
    }
    return out;
}
