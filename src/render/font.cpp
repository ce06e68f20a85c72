#include "render/font.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
constexpr int GlyphCount = 256;
constexpr int CellsPerRow = 16;
constexpr float CellSize = 1.0f / CellsPerRow;
constexpr int GlyphSize = 16;
constexpr double GlyphAdvance = 15.0;
constexpr int SetSize = 128;
constexpr int FirstCharacterCode = 32;
constexpr std::size_t TextCapacity = 256;  // 255 characters and the terminating zero
}  // namespace

Font::~Font() { deleteLists(); }

void Font::build(GLuint sheetTexture) {
    texture = sheetTexture;
    listBase = glGenLists(GlyphCount);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (int glyph = 0; glyph < GlyphCount; ++glyph) {
        const float cx = float(glyph % CellsPerRow) / float(CellsPerRow);
        const float cy = float(glyph / CellsPerRow) / float(CellsPerRow);
        // Texture rows run bottom-up, so the sheet's row r from the top starts at 1 - r/16.
        const float top = 1.0f - cy;
        const float bottom = top - CellSize;
        glNewList(listBase + GLuint(glyph), GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(cx, bottom);
        glVertex2i(0, GlyphSize);
        glTexCoord2f(cx + CellSize, bottom);
        glVertex2i(GlyphSize, GlyphSize);
        glTexCoord2f(cx + CellSize, top);
        glVertex2i(GlyphSize, 0);
        glTexCoord2f(cx, top);
        glVertex2i(0, 0);
        glEnd();
        glTranslated(GlyphAdvance, 0, 0);
        glEndList();
    }
}

void Font::print(int x, int y, double style, const char* format, ...) {
    if (format == nullptr) return;

    char text[TextCapacity];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (written < 0) text[0] = '\0';

    glEnable(GL_TEXTURE_2D);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTranslated(x, y, 0);

    const int wholeStyle = static_cast<int>(style);
    const int set = style > 1.0 ? 1 : wholeStyle;
    // Character code c of a set lands on list listBase + set*128 + c - 32. Unsigned wrap-around is
    // intended: GL adds the base to each byte modulo 2^32 and skips names that hold no list.
    glListBase(listBase + GLuint(SetSize * set) - GLuint(FirstCharacterCode));
    if (wholeStyle == 0) {
        glScalef(1.5f, 2.0f, 1.0f);
    } else if (wholeStyle == 2) {
        glScalef(0.6f, 0.7f, 1.0f);
    }
    glCallLists(GLsizei(std::strlen(text)), GL_UNSIGNED_BYTE, text);
    glDisable(GL_TEXTURE_2D);
}

void Font::deleteLists() { glDeleteLists(listBase, GlyphCount); }
