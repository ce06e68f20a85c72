// The desktop's scaled presentation: the window's multiple for a display, and where the picture
// goes in a drawable of any size.
#include <gtest/gtest.h>

#include "platform/sdl/picture_fit.h"

using platform::sdl::pictureRect;
using platform::sdl::PictureRect;
using platform::sdl::Size;
using platform::sdl::TypicalFrame;
using platform::sdl::windowMultiple;

namespace {

// The game's drawn size. Both functions measure the display or drawable against it.
constexpr Size Picture{640, 480};

// A display's usable area and the window frame's size, with the whole multiple the window must
// open at.
struct MultipleCase {
    const char* what;
    Size usable;
    Size frame;
    int multiple;
};

// Without a frame, 1280 x 1024 takes twice (1280 x 960); TypicalFrame is what tips that row down
// to once. A display smaller than the picture, or of size zero, still gets 1, so the answer never
// falls below 1.
const MultipleCase multipleCases[] = {
    {"full HD: twice", {1920, 1080}, TypicalFrame, 2},
    {"full HD less a panel: still twice", {1920, 1040}, TypicalFrame, 2},
    {"4K: four times", {3840, 2160}, TypicalFrame, 4},
    {"laptop 1366 x 768: once", {1366, 768}, TypicalFrame, 1},
    {"1280 x 1024: the frame leaves no room for twice", {1280, 1024}, TypicalFrame, 1},
    {"1280 x 1024 without a frame: twice", {1280, 1024}, {0, 0}, 2},
    {"exactly the picture, no frame: once", {640, 480}, {0, 0}, 1},
    {"a screen smaller than the picture: still once", {320, 240}, TypicalFrame, 1},
    {"the width decides on a tall screen", {1080, 1920}, TypicalFrame, 1},
    {"5K: five times", {5120, 2880}, TypicalFrame, 5},
    {"no display size at all: once", {0, 0}, TypicalFrame, 1},
};

// Each row is reported by its description, so a failing case names itself.
TEST(PictureFit, AWindowOpensAtTheLargestWholeMultipleThatFitsTheDisplay) {
    for (const MultipleCase& c : multipleCases)
        EXPECT_EQ(windowMultiple(c.usable, c.frame, Picture), c.multiple) << c.what;
}

// A drawable size and the exact rectangle expected for it, including whether it is a crisp whole
// multiple.
struct RectCase {
    const char* what;
    Size drawable;
    PictureRect rect;
};

const RectCase rectCases[] = {
    {"the window at 640 x 480: as drawn", {640, 480}, {0, 0, 640, 480, true}},
    {"the window at twice: each pixel a 2 x 2 block", {1280, 960}, {0, 0, 1280, 960, true}},
    {"4K window at four times", {2560, 1920}, {0, 0, 2560, 1920, true}},
    {"full screen 1920 x 1080: the full height, bars left and right",
     {1920, 1080},
     {240, 0, 1440, 1080, false}},
    {"full screen 3840 x 2160", {3840, 2160}, {480, 0, 2880, 2160, false}},
    {"full screen 1280 x 1024: twice, bars above and below", {1280, 1024}, {0, 32, 1280, 960, true}},
    {"a wide window at a whole multiple of height: crisp, centred", {1000, 480}, {180, 0, 640, 480, true}},
    {"a tall window: the width decides", {800, 900}, {0, 150, 800, 600, false}},
    {"an odd margin goes to the right and below", {1281, 960}, {0, 0, 1280, 960, true}},
    {"an odd size: the height decides", {1283, 961}, {1, 0, 1281, 961, false}},
    {"a HiDPI drawable at twice a 1280 x 960 window", {2560, 1920}, {0, 0, 2560, 1920, true}},
    {"a sliver", {1, 1}, {0, 0, 1, 0, false}},
    {"a minimised window: nothing", {0, 0}, {0, 0, 0, 0, false}},
    {"a huge drawable does not overflow", {46341, 46341}, {0, 5793, 46341, 34755, false}},
};

// The fields are compared one by one, so a failure shows which coordinate or flag differs.
TEST(PictureFit, ThePictureIsTheLargestRectangleOfItsAspectCentredInTheDrawable) {
    for (const RectCase& c : rectCases) {
        const PictureRect rect = pictureRect(c.drawable, Picture);
        EXPECT_EQ(rect.x, c.rect.x) << c.what;
        EXPECT_EQ(rect.y, c.rect.y) << c.what;
        EXPECT_EQ(rect.width, c.rect.width) << c.what;
        EXPECT_EQ(rect.height, c.rect.height) << c.what;
        EXPECT_EQ(rect.crisp, c.rect.crisp) << c.what;
    }
}

}  // namespace
