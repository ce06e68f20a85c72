// Pictures of the game, drawn by the real game on the headless backend (real Mesa rendering): the
// title menu, the class screen, the summary of a finished character and the first picture of the
// world, each written as a 640 x 480 PNG. The README shows them (scripts/readme-pictures.sh), and
// the real-window tests hold the scaled window against them.
//
//   rpg_pictures OUT_DIR     (from the project root, where data/ is)
//
// writes OUT_DIR/title.png, class.png, summary.png and world.png. The keys, each pressed for one
// frame and released over the next, are those of steps() below; tests/scripts/scaled_window.sh
// sends the same keys to the real window (a change here shows there as a picture that differs).
#include <cstdio>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/platform.h"
#include "support/game_driver.h"

namespace {

using namespace platform;

// The road through the screens. A shot is taken of the frame after the keys before it.
struct Step {
    std::vector<int> keys;  // pressed one after another
    const char* shot;       // the picture's name, or null
};

const std::vector<Step>& steps() {
    static const std::vector<Step> road = {
        {{}, "title"},
        // Start, Male, then the cursor down to the Alchemist.
        {{key::Enter, key::Enter, key::Down, key::Down}, "class"},
        // Points to Strength, Agility and Intelligence; the cursor up past the first row to
        // "Next >>"; then the name.
        {{key::Enter, key::Right, key::Right, key::Right, key::Down,  key::Down, key::Right, key::Right,
          key::Down,  key::Right, key::Right, key::Right, key::Right, key::Up,   key::Up,    key::Up,
          key::Up,    key::Enter, 'A',        'R',        'D',        'E',       'N'},
         "summary"},
        {{key::Enter}, "world"},
    };
    return road;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rpg_pictures OUT_DIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    driver::ScriptedGame game;
    std::vector<std::pair<const char*, int>> shots;
    for (const Step& step : steps()) {
        int last = game.drawFrames();
        for (int key : step.keys) last = game.pressKey(key);
        if (step.shot) shots.emplace_back(step.shot, last);
    }
    const std::string problem = game.run();
    if (!problem.empty()) {
        std::fprintf(stderr, "rpg_pictures: %s\n", problem.c_str());
        return 1;
    }
    for (const auto& [name, index] : shots) {
        const headless::Frame& frame = game.shot(index);
        const std::string path = folder + "/" + name + ".png";
        if (!stbi_write_png(path.c_str(), frame.width, frame.height, 3, frame.rgb.data(), frame.width * 3)) {
            std::fprintf(stderr, "rpg_pictures: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
