// The full-screen switch on a desktop that may refuse the game's 16 bits a pixel: what is asked of
// the system, in order, and what the game is told, with the system's answers scripted.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/common/display_mode_switch.h"

namespace {

TEST(DisplayModeSwitch, AsksAtTheDesktopsDepthWhereTheGamesIsRefused) {
    const struct {
        const char* what;
        int desktopBits;
        std::set<int> granted;  // the depths the system grants 640 x 480 at
        bool switched;
        std::vector<std::string> asked;
    } cases[] = {
        {"16 bits granted (older Windows, wine)", 32, {16, 32}, true, {"640x480x16"}},
        {"16 bits refused, 32 granted (Windows 8 and later)", 32, {32}, true, {"640x480x16", "640x480x32"}},
        {"both refused: the game asks its question", 32, {}, false, {"640x480x16", "640x480x32"}},
        {"a 16-bit desktop is not asked twice", 16, {}, false, {"640x480x16"}},
        {"the desktop's depth unknown", 0, {32}, false, {"640x480x16"}},
        {"a 24-bit desktop", 24, {24}, true, {"640x480x16", "640x480x24"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> asked;
        const bool switched = platform::common::switchDisplayMode(
            640, 480, 16, c.desktopBits, [&](int width, int height, int bits) {
                asked.push_back(std::to_string(width) + "x" + std::to_string(height) + "x" +
                                std::to_string(bits));
                return c.granted.count(bits) > 0;
            });
        EXPECT_EQ(switched, c.switched) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
    }
}

}  // namespace
