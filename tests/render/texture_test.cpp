// Texture loading: the upload read back from a real GL context (Mesa through the headless
// backend), and the boxes a player sees when a picture is missing or broken.
#include "render/texture.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "shell/window.h"
#include "support/bmp_builder.h"
#include "support/temp_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Box {
    std::string text, caption;
    unsigned flags;
    bool hadOwner;
    bool operator==(const Box& o) const {
        return text == o.text && caption == o.caption && flags == o.flags && hadOwner == o.hadOwner;
    }
};
void PrintTo(const Box& box, std::ostream* out) {
    *out << '{' << ::testing::PrintToString(box.text) << ", " << box.caption << ", " << box.flags
         << (box.hadOwner ? ", owned}" : "}");
}

std::vector<Box> boxes() {
    std::vector<Box> out;
    for (const auto& b : headless::messageBoxes()) out.push_back({b.text, b.caption, b.flags, b.hadOwner});
    return out;
}

constexpr unsigned LoadFailureFlags = platform::box::Ok | platform::box::IconExclamation;

// A 4x4 picture whose 16 pixels all differ: pixel i is (16i, 255 - 16i, 7i + 1).
bmp::Bitmap fourByFour() {
    std::vector<std::uint32_t> values;
    for (std::uint32_t i = 0; i < 16; ++i)
        values.push_back((16 * i) << 16 | (255 - 16 * i) << 8 | (7 * i + 1));
    bmp::Bitmap b;
    b.width = 4;
    b.height = 4;
    b.bitCount = 24;
    b.pixels = bmp::packRows(4, 24, values);
    return b;
}

TEST(TextureLoad, UploadsTheDecodedPixelsWithLinearFilteringAndNoMipmaps) {
    ASSERT_TRUE(openWindow("Texture", 640, 480, 16, false));
    TempFile file(bmp::build(fourByFour()));
    const std::unique_ptr<ImageData> decoded(Texture::loadBitmap(file.path().c_str()));
    ASSERT_TRUE(decoded);

    Texture texture;
    EXPECT_EQ(texture.id, 0u);
    ASSERT_EQ(texture.load(file.path().c_str()), 1);
    EXPECT_NE(texture.id, 0u);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), texture.id);

    GLint width = 0, height = 0, minFilter = 0, magFilter = 0, mipWidth = -1, unpackAlignment = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &mipWidth);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 4);
    EXPECT_EQ(mipWidth, 0);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    EXPECT_EQ(unpackAlignment, 4);

    Bytes uploaded(4 * 4 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, uploaded.data());
    EXPECT_EQ(uploaded, Bytes(decoded->pixels, decoded->pixels + 48));
    EXPECT_EQ(uploaded[0], 0);  // the bottom-left pixel: the file's first stored pixel
    EXPECT_EQ(uploaded[1], 255);
    EXPECT_EQ(uploaded[2], 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // A failed load leaves the texture as it was; a second good one makes a new texture.
    const GLuint first = texture.id;
    const std::string missing = file.path() + ".missing";
    EXPECT_EQ(texture.load(missing.c_str()), 0);
    EXPECT_EQ(texture.id, first);
    EXPECT_EQ(texture.load(file.path().c_str()), 1);
    EXPECT_NE(texture.id, first);
    EXPECT_TRUE(glIsTexture(first));  // nothing is released
    EXPECT_EQ(boxes(), (std::vector<Box>{{"Failed to load " + missing, "ERROR", LoadFailureFlags, false}}));
}

// A picture whose rows are not a multiple of 4 bytes long (30 pixels: 90 bytes) is read row by
// row as decoded: drawn at its own size, both colour halves stand upright in every row, not sheared
// into bands by rows read from the wrong place.
TEST(TextureLoad, AnyWidthUploadsItsRowsAsDecoded) {
    ASSERT_TRUE(openWindow("Texture", 640, 480, 16, false));
    constexpr int Side = 30;
    constexpr std::uint32_t Left = 0xD02010, Right = 0x1030E0;
    std::vector<std::uint32_t> values;
    for (int row = 0; row < Side; ++row)
        for (int x = 0; x < Side; ++x) values.push_back(x < Side / 2 ? Left : Right);
    bmp::Bitmap b;
    b.width = Side;
    b.height = Side;
    b.pixels = bmp::packRows(Side, 24, values);
    TempFile file(bmp::build(b));
    const std::unique_ptr<ImageData> decoded(Texture::loadBitmap(file.path().c_str()));
    ASSERT_TRUE(decoded);
    Texture texture;
    ASSERT_EQ(texture.load(file.path().c_str()), 1);

    Bytes uploaded(Side * Side * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, uploaded.data());
    EXPECT_EQ(uploaded, Bytes(decoded->pixels, decoded->pixels + uploaded.size()));
    GLint unpackAlignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    EXPECT_EQ(unpackAlignment, 4);  // back to the default for other uploads

    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2i(0, 0);
    glTexCoord2f(1, 1);
    glVertex2i(Side, 0);
    glTexCoord2f(1, 0);
    glVertex2i(Side, Side);
    glTexCoord2f(0, 0);
    glVertex2i(0, Side);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    platform::swapBuffers(deviceContext);
    const headless::Frame& frame = headless::frames().back();
    const headless::Frame::Pixel left{0xD0, 0x20, 0x10}, right{0x10, 0x30, 0xE0};
    int wrong = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            if (x != Side / 2 - 1 && x != Side / 2 && !(frame.at(x, y) == (x < Side / 2 ? left : right)))
                ++wrong;
    EXPECT_EQ(wrong, 0) << "pixels of the 30x30 picture drawn in the wrong colour";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    closeWindow();
}

// What the player is shown for each kind of bad picture, in order. No GL context is needed: a
// failed load makes no GL call.
struct FailureCase {
    const char* name;
    Bytes file;  // written to a temporary file unless missing
    bool missing;
    const char* decoderText;  // the decoder's box before "Failed to load", if any
};

class TextureLoadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TextureLoadFailure, ShowsTheDecodersBoxThenFailedToLoad) {
    const FailureCase& c = GetParam();
    TempFile file(c.file);
    const std::string path = c.missing ? file.path() + ".missing" : file.path();
    const std::string decoderText = c.decoderText ? std::string(c.decoderText) : "";

    Texture texture;
    EXPECT_EQ(texture.load(path.c_str()), 0);
    EXPECT_EQ(texture.id, 0u);
    std::vector<Box> expected;
    if (c.decoderText)
        expected.push_back({decoderText == "open" ? "Failed to open DIB file " + path + ".\n" : decoderText,
                            "Error", platform::box::Ok, false});
    expected.push_back({"Failed to load " + path, "ERROR", LoadFailureFlags, false});
    EXPECT_EQ(boxes(), expected);
}

bmp::Bitmap withHeaderSize(std::uint32_t size) {
    bmp::Bitmap b = fourByFour();
    b.headerSize = size;
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TextureLoadFailure,
    ::testing::Values(
        FailureCase{"Missing", {}, true, nullptr}, FailureCase{"Empty", {}, false, "open"},
        FailureCase{"Header108", bmp::build(withHeaderSize(108)), false, "Unknown DIB file format."},
        FailureCase{"Header124", bmp::build(withHeaderSize(124)), false, "Unknown DIB file format."},
        FailureCase{"CutOff", Bytes{'B', 'M', 0, 0}, false, "Truncated DIB file."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(TextureLoadBitmap, NullPathOrUnreadableFileGivesNullAndNoBox) {
    EXPECT_EQ(Texture::loadBitmap(nullptr), nullptr);
    EXPECT_EQ(Texture::loadBitmap("/nonexistent/picture.bmp"), nullptr);
    EXPECT_TRUE(headless::messageBoxes().empty());
}

TEST(TextureLoad, DecoderBoxesBelongToTheFocusWindow) {
    ASSERT_TRUE(openWindow("Texture", 640, 480, 16, false));
    TempFile file(bmp::build(withHeaderSize(108)));
    Texture texture;
    EXPECT_EQ(texture.load(file.path().c_str()), 0);
    EXPECT_EQ(boxes(),
              (std::vector<Box>{{"Unknown DIB file format.", "Error", platform::box::Ok, true},
                                {"Failed to load " + file.path(), "ERROR", LoadFailureFlags, false}}));
}

}  // namespace
