// The game's bitmap font: 256 glyphs cut from one 16x16-cell glyph sheet, each compiled into a
// display list that draws a 16x16-unit textured square and then moves 15 units to the right.
//
// The sheet holds two sets of 128 glyphs: glyphs 0..127 (first set) and 128..255 (second set).
// Within a set, glyph k stands for character code k + 32. Glyph g sits in column g % 16 from the
// left and row g / 16 from the top of the picture.
//
// Styles chosen by print():
//   0           first set, scaled 1.5 x 2   (24x32 glyphs, advance 22.5)
//   1           second set, natural size    (16x16 glyphs, advance 15)
//   2           second set, scaled 0.6 x 0.7 (9.6x11.2 glyphs, advance 9)
//   3 and more  second set, natural size
// A fractional style is truncated toward zero for the scale; anything above 1 uses the second set.
#pragma once

#include <GL/gl.h>

class Font {
  public:
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // Compiles the 256 glyph lists for the sheet bound as sheetTexture. Needs a current GL context.
    void build(GLuint sheetTexture);

    // Draws printf-formatted text with the top-left of its first glyph at (x, y) in the game's
    // view (y grows downward). Text longer than 255 characters is cut. A null format draws nothing
    // and touches no GL state. Loads the identity into the current (modelview) matrix first, then
    // leaves it holding the translation, the style's scale and one advance per glyph drawn, so a
    // caller can keep drawing right after the text. Uses, but never changes, the current colour.
    void print(int x, int y, double style, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 5, 6)))
#endif
        ;

    // Frees the 256 glyph lists.
    void deleteLists();

    GLuint texture = 0;
    GLuint listBase = 0;
};
