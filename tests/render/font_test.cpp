// The bitmap font drawn for real (Mesa through the headless backend) with the coded glyph sheet,
// whose cells name their glyph in the red channel, loaded by the game's Texture from a scratch
// data folder, and read back from the presented frame.
#include "render/font.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cwchar>
#include <string>
#include <vector>

#include "data_files.h"
#include "platform/headless/headless_control.h"
#include "render/texture.h"
#include "shell/window.h"
#include "support/scratch_data.h"
#include "support/screen_reader.h"

namespace {

using Colour = GlyphColour;

// One matrix as GL stores it: column-major, m[12] and m[13] the translation.
using Matrix = std::array<GLdouble, 16>;

Matrix modelview() {
    Matrix m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The game's own window, view (glOrtho(0,640,480,0,-4,4)), render state and texture loading.
        data.useCodedGlyphSheet();
        ASSERT_TRUE(openWindow("Font", 640, 480, 16, false));
        ASSERT_EQ(sheetTexture.load(datafiles::GlyphSheet), 1);
        sheet = sheetTexture.id;
        font.build(sheet);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1, 1, 1);
    }

    // Presents what was drawn and returns it.
    const headless::Frame& present() {
        platform::swapBuffers(deviceContext);
        const headless::Frame& frame = headless::frames().back();
        EXPECT_EQ(frame.width, 640);
        EXPECT_EQ(frame.height, 480);
        return frame;
    }

    static bool blank(const headless::Frame& frame, int x, int y) {
        return frame.at(x, y) == headless::Frame::Pixel{0, 0, 0};
    }

    ScratchData data;
    Texture sheetTexture;
    GLuint sheet = 0;
    Font font;
};

TEST_F(FontTest, BuildCompilesTwoHundredFiftySixListsAndDeleteFreesThem) {
    EXPECT_EQ(font.texture, sheet);
    EXPECT_NE(font.listBase, 0u);
    EXPECT_TRUE(glIsList(font.listBase));
    EXPECT_TRUE(glIsList(font.listBase + 255));
    EXPECT_FALSE(glIsList(font.listBase + 256));
    font.deleteLists();
    EXPECT_FALSE(glIsList(font.listBase));
    EXPECT_FALSE(glIsList(font.listBase + 255));
}

// One glyph: which cell is drawn and the exact square it covers. Pixel i is covered when its
// centre i + 0.5 lies inside the square, so a 9.6 x 11.2 square at (40,40) covers 40..49 x 40..50.
TEST_F(FontTest, OneGlyphIsItsCellDrawnAsTheStylesSquare) {
    struct Case {
        double style;
        int glyph;
        int lastX, lastY;  // the last covered pixel column and row
    };
    const Case cases[] = {
        {1.0, 161, 55, 55},  // second set, 16x16
        {0.0, 33, 63, 71},   // first set, 24x32
        {0.5, 33, 63, 71},   // truncated to style 0
        {2.0, 161, 49, 50},  // second set, 9.6x11.2
        {2.5, 161, 49, 50},  // second set, small
        {3.0, 161, 55, 55},  // second set, natural size
        {7.0, 161, 55, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        font.print(40, 40, c.style, "A");
        const headless::Frame& frame = present();
        const int midX = (40 + c.lastX) / 2;
        const int midY = (40 + c.lastY) / 2;
        EXPECT_EQ(frame.at(midX, midY), (headless::Frame::Pixel{c.glyph, 255, 128}));
        // Inside every edge, then just outside it.
        EXPECT_FALSE(blank(frame, 40, midY));
        EXPECT_FALSE(blank(frame, c.lastX, midY));
        EXPECT_FALSE(blank(frame, midX, 40));
        EXPECT_FALSE(blank(frame, midX, c.lastY));
        EXPECT_FALSE(blank(frame, 40, 40));
        EXPECT_FALSE(blank(frame, c.lastX, c.lastY));
        EXPECT_TRUE(blank(frame, 39, midY));
        EXPECT_TRUE(blank(frame, c.lastX + 1, midY));
        EXPECT_TRUE(blank(frame, midX, 39));
        EXPECT_TRUE(blank(frame, midX, c.lastY + 1));
    }
}

// Every glyph of the sheet comes from its own cell: style 0 reaches glyphs 0..223 (codes
// 32..255), style 1 the rest (codes 128..159 draw glyphs 224..255).
TEST_F(FontTest, EveryGlyphIsCutFromItsOwnCell) {
    struct Line {
        int style, firstCode, y;
    };
    std::vector<Line> lines;
    for (int row = 0; row < 14; ++row) lines.push_back({0, 32 + 16 * row, 32 * row});
    lines.push_back({1, 128, 448});
    lines.push_back({1, 144, 464});
    for (const Line& line : lines) {
        std::string text;
        for (int k = 0; k < 16; ++k) text += char(line.firstCode + k);
        font.print(0, line.y, line.style, "%s", text.c_str());
    }
    const headless::Frame& frame = present();
    for (const Line& line : lines) {
        SCOPED_TRACE("line at y " + std::to_string(line.y));
        std::string expected;
        for (int k = 0; k < 16; ++k) expected += char(line.firstCode + k);
        const PrintedText read = readText(frame, 0, line.y, line.style, 16);
        EXPECT_EQ(read.text, expected);
        EXPECT_EQ(read.colour, Colour::White);
    }
}

TEST_F(FontTest, GlyphsFollowEachOtherAtTheStylesAdvance) {
    struct Case {
        double style;
        int readStyle;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {2.5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        font.print(40, 100, c.style, "Vardel 7!");
        const headless::Frame& frame = present();
        EXPECT_EQ(readLine(frame, 40, 100, c.readStyle), "Vardel 7!");
    }
}

// Where one glyph ends and the next begins: a later glyph covers the earlier one's overlap.
TEST_F(FontTest, NextGlyphStartsExactlyOneAdvanceLater) {
    struct Case {
        double style;
        int secondLeft;  // first pixel column of "B"
    };
    const Case cases[] = {{2, 49}, {1, 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        font.print(40, 40, c.style, "AB");
        const headless::Frame& frame = present();
        EXPECT_EQ(frame.at(c.secondLeft - 1, 44).r, 161);
        EXPECT_EQ(frame.at(c.secondLeft, 44).r, 162);
    }
}

// Bytes without a list in the style's set draw nothing and do not advance; in the second set,
// codes below 32 draw glyphs 96..127.
TEST_F(FontTest, BytesOutsideTheSetDrawNothingAndDoNotAdvance) {
    struct Case {
        int style;
        const char* text;
        std::vector<int> glyphs;  // read one advance apart from the start
    };
    const Case cases[] = {
        {2, "A\tB", {161, 105, 162}},
        {1, "A\x01", {161, 97}},
        {0, "A\tB", {33, 34, -1}},
        {1,
         "A\xA0\xFF"
         "B",
         {161, 162, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("style ") + std::to_string(c.style) + " text " + c.text);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        font.print(40, 100, c.style, "%s", c.text);
        const headless::Frame& frame = present();
        const double advance = c.style == 0 ? 22.5 : c.style == 2 ? 9 : 15;
        for (std::size_t k = 0; k < c.glyphs.size(); ++k)
            EXPECT_EQ(readGlyphAt(frame, int(40 + advance * double(k)), 100, c.style).glyph, c.glyphs[k])
                << "glyph " << k;
    }
}

TEST_F(FontTest, TextKeepsTheCurrentColourAndPrintNeverChangesIt) {
    struct Case {
        std::array<GLfloat, 4> colour;
        Colour read;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, Colour::White},
        {{1, 0, 0, 1}, Colour::Red},
        {{1, 1, 0, 1}, Colour::Other},
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor4fv(c.colour.data());
        font.print(40, 40, 1, "Sword");
        font.print(40, 80, 0, "Shield");
        std::array<GLfloat, 4> after{};
        glGetFloatv(GL_CURRENT_COLOR, after.data());
        EXPECT_EQ(after, c.colour);
        const headless::Frame& frame = present();
        const PrintedText small = readText(frame, 40, 40, 1, 5);
        const PrintedText large = readText(frame, 40, 80, 0, 6);
        EXPECT_EQ(small.text, "Sword");
        EXPECT_EQ(small.colour, c.read);
        EXPECT_EQ(large.text, "Shield");
        EXPECT_EQ(large.colour, c.read);
    }
}

TEST_F(FontTest, NullFormatDrawsNothingAndTouchesNoState) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glListBase(7);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(5, 6, 0);
    const Matrix before = modelview();

    const char* none = nullptr;
    font.print(40, 40, 1, none);

    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLint bound = -1, base = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_LIST_BASE, &base);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(base, 7);
    EXPECT_EQ(modelview(), before);
    glDisable(GL_TEXTURE_2D);
    const headless::Frame& frame = present();
    for (std::size_t i = 0; i < frame.rgb.size(); ++i) ASSERT_EQ(frame.rgb[i], 0) << "byte " << i;
}

// print starts from the identity and leaves translation, scale and one advance per glyph drawn,
// texturing off and the sheet bound.
TEST_F(FontTest, MatrixLeftBehindHoldsPositionScaleAndAdvances) {
    struct Case {
        double style;
        const char* text;
        double scaleX, scaleY;
        int advances;
    };
    const Case cases[] = {
        {0, "", 1.5, 2.0, 0},    {0, "AB", 1.5, 2.0, 2}, {0, "A\tB", 1.5, 2.0, 2},
        {1, "ABC", 1.0, 1.0, 3}, {2, "AB", 0.6, 0.7, 2}, {2, "A\tB", 0.6, 0.7, 3},
        {2.5, "A", 0.6, 0.7, 1}, {3, "AB", 1.0, 1.0, 2}, {1.9, "A", 1.0, 1.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("style ") + std::to_string(c.style) + " text " + c.text);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(30, 0, 0, 1);  // anything: print must start from the identity
        glEnable(GL_TEXTURE_2D);
        font.print(100, 50, c.style, "%s", c.text);
        const Matrix m = modelview();
        const double scaleTolerance = 1e-6;
        EXPECT_NEAR(m[0], c.scaleX, scaleTolerance);
        EXPECT_NEAR(m[5], c.scaleY, scaleTolerance);
        EXPECT_NEAR(m[10], 1.0, scaleTolerance);
        EXPECT_NEAR(m[1], 0.0, scaleTolerance);
        EXPECT_NEAR(m[4], 0.0, scaleTolerance);
        EXPECT_NEAR(m[12], 100 + c.scaleX * 15 * c.advances, 1e-4);
        EXPECT_NEAR(m[13], 50.0, 1e-4);
        EXPECT_NEAR(m[14], 0.0, 1e-4);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), sheet);
    }
}

TEST_F(FontTest, LongTextIsCutAtTwoHundredFiftyFiveCharacters) {
    const std::string text(300, 'A');
    font.print(0, 100, 2, "%s", text.c_str());
    EXPECT_NEAR(modelview()[12], 0.6 * 15 * 255, 1e-3);
    const std::string overLongFormat = std::string(280, 'B') + "%d";
    font.print(0, 200, 2, overLongFormat.c_str(), 1);
    EXPECT_NEAR(modelview()[12], 0.6 * 15 * 255, 1e-3);
    const headless::Frame& frame = present();
    EXPECT_EQ(readLine(frame, 0, 100, 2), std::string(71, 'A'));  // the rest is off screen
    EXPECT_EQ(readLine(frame, 0, 200, 2), std::string(71, 'B'));
}

// A conversion the C locale cannot encode makes formatting fail: the text counts as empty, even
// though part of it was already written.
TEST_F(FontTest, TextThatCannotBeFormattedPrintsNothing) {
    font.print(40, 40, 1, "AB%lc", std::wint_t(0xD800));
    EXPECT_NEAR(modelview()[12], 40.0, 1e-4);
    const headless::Frame& frame = present();
    EXPECT_EQ(readLine(frame, 40, 40, 1), "");
}

TEST_F(FontTest, FormatsItsArguments) {
    font.print(40, 40, 1, "%d%% %s", 42, "gold");
    const headless::Frame& frame = present();
    EXPECT_EQ(readLine(frame, 40, 40, 1), "42% gold");
}

}  // namespace
