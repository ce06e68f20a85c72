// A long run of the real entry routine on the headless backend with random key messages (downs,
// ups, auto-repeats, keys under Alt, F1 every few thousand frames, never Escape), checking after
// every frame what must always hold:
//   - the pool and the distributed points make 25, none below 0;
//   - every menu cursor is within its menu;
//   - the player stands within the walk limits;
//   - OpenGL reports no error;
//   - memory stays flat after the warm-up (the first tenth of the run, and at least past its first
//     two switches to full screen and back): the heap in use (the bytes the program holds, as the
//     allocator counts them, so also under AddressSanitizer, whose quarantine keeps freed blocks
//     resident) is sampled every 10 frames, and its lowest value in the second half of the judged
//     frames is within a little of its lowest in the first half. The lowest, since what a frame
//     holds depends on its screen (the renderer keeps more for a screen full of text); a leak
//     raises the floor. Without AddressSanitizer, also the resident size at the end is within a
//     few MB of the size after the warm-up.
// Every 10,000 frames it prints how far it is (with the frames on the screens in the order title,
// how to play, gender, class, skill, name, world). At the end it prints the frames, frames a
// second, the resident sizes and the frames spent on each screen; a failed check prints the seed
// and the frame that replay it, and the run exits with 1.
//
//   rpg_soak [--frames N] [--seed S] [--rss-slack MB] [--heap-slack KB]
//                                                          (from the project root, where data/ is)
//
// The keys are biased so that the run goes everywhere the game lets it: the first twentieth of the
// run stays on the title and its how-to-play page ("Start" leaves the title for good), then
// mostly Enter and arrows lead through character creation; in the world mostly arrows walk, and
// now and then Insert leads back to the class menu, from where Enter returns.
#include <GL/gl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "screens/class_screen.h"
#include "screens/gender_screen.h"
#include "screens/name_screen.h"
#include "screens/screen_codes.h"
#include "screens/skill_screen.h"
#include "screens/title_menu.h"
#include "support/game_driver.h"
#include "world/world_map.h"
#include "world/world_view.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef SOAK_UNDER_ADDRESS_SANITIZER
// The sanitizer runtime's count of the bytes the program holds (its public allocator interface).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif

using namespace platform;

namespace {

enum Screen { Title, HowToPlay, Gender, Class, Skill, Name, World, ScreenCount };
const char* const ScreenNames[ScreenCount] = {"title", "how to play", "gender", "class",
                                              "skill", "name",        "world"};

// The screen the next frame runs, from the screens' own state.
Screen screenNow() {
    if (screenState == screen::HowToPlayPage) return HowToPlay;
    if (screenState != screen::CharacterCreation) return Title;
    if (genderScreen.chosenGender != screen::Male && genderScreen.chosenGender != screen::Female)
        return Gender;
    if (classScreen.chosenClass < 0 || classScreen.chosenClass >= screen::ClassCount) return Class;
    if (skillScreen.phase != screen::Naming) return Skill;
    return nameScreen.worldEntered ? World : Name;
}

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The heap the program holds: blocks allocated and not yet freed, with the allocator's own count.
long heapInUseKilobytes() {
#ifdef SOAK_UNDER_ADDRESS_SANITIZER
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 heap = mallinfo2();
    return long((heap.uordblks + heap.hblkhd) / 1024);
#endif
}

// What must hold after every frame; "" when it does.
std::string brokenRule() {
    if (titleMenu.cursor < 0 || titleMenu.cursor >= 2)
        return "title cursor " + std::to_string(titleMenu.cursor) + " outside 0..1";
    if (genderScreen.cursor < 0 || genderScreen.cursor >= screen::GenderCount)
        return "gender cursor " + std::to_string(genderScreen.cursor) + " outside 0..1";
    if (classScreen.cursor < 0 || classScreen.cursor >= screen::ClassCount)
        return "class cursor " + std::to_string(classScreen.cursor) + " outside 0..7";
    if (skillScreen.cursor < 0 || skillScreen.cursor > SkillScreen::NextRow)
        return "skill cursor " + std::to_string(skillScreen.cursor) + " outside 0..8";
    int points = skillScreen.pointPool;
    for (int stat : skillScreen.stats) {
        if (stat < 0) return "a stat below 0";
        points += stat;
    }
    if (skillScreen.pointPool < 0 || points != SkillScreen::PointsToGive)
        return "pool " + std::to_string(skillScreen.pointPool) + " and stats make " + std::to_string(points);
    if (playerColumn() < 0 || playerColumn() >= WorldMap::WalkColumns || playerLine() < 0 ||
        playerLine() >= WorldMap::WalkLines)
        return "player on column " + std::to_string(playerColumn()) + ", line " +
               std::to_string(playerLine());
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) return "OpenGL error " + std::to_string(error);
    return "";
}

struct Options {
    long frames = 100000;
    unsigned seed = 1;
    long rssSlackKilobytes = 4 * 1024;
    long heapSlackKilobytes = 2048;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--frames") == 0 && hasValue)
            options.frames = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue)
            options.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--rss-slack") == 0 && hasValue)
            options.rssSlackKilobytes = std::atol(argv[++i]) * 1024;
        else if (std::strcmp(argv[i], "--heap-slack") == 0 && hasValue)
            options.heapSlackKilobytes = std::atol(argv[++i]);
        else
            return false;
    }
    return options.frames > 0;
}

// F1 at these frames, then every 2000 to 4000 frames. The warm-up lasts past the second switch.
constexpr long FirstSwitch = 500;
constexpr long SecondSwitch = 1000;
constexpr long ShortestWarmUp = 1500;

struct WeightedKey {
    int key;
    int weight;
};
constexpr int AnyLetter = -1;
// In the world mostly arrows, now and then Insert back to the class menu; elsewhere mostly Enter
// and arrows, the keys each creation screen reads.
constexpr WeightedKey WorldKeys[] = {{key::Right, 10}, {key::Left, 10},  {key::Down, 10},
                                     {key::Up, 10},    {key::Insert, 1}, {key::Enter, 2},
                                     {AnyLetter, 1},   {key::Space, 1},  {key::Backspace, 1}};
constexpr WeightedKey MenuKeys[] = {{key::Enter, 8}, {key::Up, 6},        {key::Down, 6},
                                    {key::Left, 3},  {key::Right, 5},     {key::Insert, 2},
                                    {key::Space, 1}, {key::Backspace, 2}, {AnyLetter, 4}};

// The random player: which keys it holds, and what it does before each frame.
class Player {
  public:
    explicit Player(const Options& options)
        : random_(options.seed), titlePhase_(options.frames / 20), nextF1_(FirstSwitch) {}

    // Scripts the key messages that go before frame `frame`, shown on screen `now`.
    void beforeFrame(long frame, Screen now) {
        for (std::size_t i = 0; i < held_.size();) {
            const double roll = chance();
            if (roll < 0.35) {
                up(held_[i]);
                held_.erase(held_.begin() + long(i));
                continue;
            }
            if (roll < 0.45) down(held_[i]);  // auto-repeat
            ++i;
        }
        if (!altHeld_ && chance() < 0.004) {
            headless::systemKeyDown(key::Alt);
            altHeld_ = true;
        } else if (altHeld_ && chance() < 0.15) {
            headless::systemKeyUp(key::Alt);
            altHeld_ = false;
        }
        if (frame >= nextF1_) {
            if (altHeld_) headless::systemKeyUp(key::Alt);  // so that F1 arrives as a key of its own
            altHeld_ = false;
            press(key::F1);
            nextF1_ += nextF1_ < SecondSwitch ? SecondSwitch - FirstSwitch : 2000 + long(random_() % 2000);
        } else if (chance() < 0.5) {
            const int key = pick(now, frame);
            if (key && !isHeld(key)) press(key);
        }
    }

  private:
    double chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

    bool isHeld(int key) const {
        for (int held : held_)
            if (held == key) return true;
        return false;
    }
    void down(int key) { altHeld_ ? headless::systemKeyDown(key) : headless::keyDown(key); }
    void up(int key) { altHeld_ ? headless::systemKeyUp(key) : headless::keyUp(key); }
    void press(int key) {
        down(key);
        held_.push_back(key);
    }

    // A key for a new press on this screen; 0 for none.
    int pick(Screen now, long frame) {
        const bool inTitlePhase = frame < titlePhase_ && now == Title;
        if (inTitlePhase && !held_.empty()) return 0;  // one key at a time
        // "Start" leaves the title for good: early on, Enter only opens the how-to-play page.
        const bool enterAllowed = !(inTitlePhase && titleMenu.cursor == 0);
        const auto begin = now == World ? std::begin(WorldKeys) : std::begin(MenuKeys);
        const auto end = now == World ? std::end(WorldKeys) : std::end(MenuKeys);
        int total = 0;
        for (auto it = begin; it != end; ++it)
            total += it->key == key::Enter && !enterAllowed ? 0 : it->weight;
        int roll = int(random_() % unsigned(total));
        for (auto it = begin; it != end; ++it) {
            const int weight = it->key == key::Enter && !enterAllowed ? 0 : it->weight;
            if (roll < weight) return it->key == AnyLetter ? key::A + int(random_() % 26) : it->key;
            roll -= weight;
        }
        return 0;
    }

    std::mt19937 random_;
    long titlePhase_;
    long nextF1_;
    std::vector<int> held_;
    bool altHeld_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--frames N] [--seed S] [--rss-slack MB] [--heap-slack KB]\n",
                     argv[0]);
        return 2;
    }
    headless::setFrameCapture(false);
    headless::setFullscreenModeAvailable(true);

    driver::ScriptedGame game;
    Player player(options);
    const long warmUpEnd = std::max(options.frames / 10, std::min(ShortestWarmUp, options.frames));
    std::array<long, ScreenCount> framesOn{};
    long drawn = 0, warmUpKilobytes = 0;
    std::vector<long> heapSamples;  // kB, every 10 frames after the warm-up
    std::string failure;
    Screen next = screenNow();
    const auto start = std::chrono::steady_clock::now();
    const std::string ended = game.run([&] {
        if (drawn > 0) {  // the frame just drawn
            failure = brokenRule();
            if (!failure.empty()) return false;
            if (drawn == warmUpEnd) warmUpKilobytes = residentKilobytes();
            if (drawn >= warmUpEnd && (drawn - warmUpEnd) % 10 == 0)
                heapSamples.push_back(heapInUseKilobytes());
            if (drawn % 10000 == 0) {
                const double sofar =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::printf(
                    "soak: frame %ld, %.0f frames a second, resident size %ld kB, frames on each screen:",
                    drawn, double(drawn) / sofar, residentKilobytes());
                for (long count : framesOn) std::printf(" %ld", count);
                std::printf("\n");
                std::fflush(stdout);
            }
        }
        if (drawn == options.frames) return false;
        next = screenNow();
        ++framesOn[next];
        player.beforeFrame(drawn, next);
        game.drawFrames();
        ++drawn;
        return true;
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long endKilobytes = residentKilobytes();
    if (warmUpKilobytes == 0) warmUpKilobytes = endKilobytes;
    const auto half = heapSamples.begin() + std::ptrdiff_t(heapSamples.size() / 2);
    const bool heapJudged = half != heapSamples.begin();
    const long firstHeapFloor = heapJudged ? *std::min_element(heapSamples.begin(), half) : 0;
    const long secondHeapFloor = heapJudged ? *std::min_element(half, heapSamples.end()) : 0;

    std::printf("soak: seed %u, %ld frames in %.1f s, %.0f frames a second\n", options.seed, drawn, seconds,
                double(drawn) / seconds);
    std::printf("soak: resident size %ld kB after the warm-up (frame %ld), %ld kB at the end\n",
                warmUpKilobytes, warmUpEnd, endKilobytes);
    std::printf(
        "soak: heap in use at its lowest: %ld kB in the first half of the frames after the warm-up, "
        "%ld kB in the second\n",
        firstHeapFloor, secondHeapFloor);
    std::printf("soak: frames on each screen:");
    for (int s = 0; s < ScreenCount; ++s) std::printf(" %s %ld;", ScreenNames[s], framesOn[std::size_t(s)]);
    std::printf(" %zu windows opened\n", headless::windows().size());

    bool passed = true;
    if (!failure.empty()) {
        std::printf("soak: FAILED after frame %ld: %s\n", drawn - 1, failure.c_str());
        std::printf("soak: replay with --seed %u --frames %ld\n", options.seed, drawn);
        passed = false;
    } else if (!ended.empty()) {
        std::printf("soak: FAILED: %s (seed %u)\n", ended.c_str(), options.seed);
        passed = false;
    }
    for (int s = 0; s < ScreenCount; ++s)
        if (framesOn[std::size_t(s)] == 0 && options.frames >= 2000) {
            std::printf("soak: FAILED: no frame on the %s screen (seed %u)\n", ScreenNames[s], options.seed);
            passed = false;
        }
    if (!heapJudged) {
        std::printf("soak: heap not judged: too few frames after the warm-up\n");
    } else if (secondHeapFloor - firstHeapFloor > options.heapSlackKilobytes) {
        std::printf("soak: FAILED: the heap in use grew by %ld kB after the warm-up (seed %u, %ld frames)\n",
                    secondHeapFloor - firstHeapFloor, options.seed, drawn);
        passed = false;
    }
    if (UnderAddressSanitizer) {
        std::printf(
            "soak: resident size not judged under AddressSanitizer (its quarantine keeps freed memory)\n");
    } else if (endKilobytes - warmUpKilobytes > options.rssSlackKilobytes) {
        std::printf("soak: FAILED: memory grew by %ld kB after the warm-up (seed %u, %ld frames)\n",
                    endKilobytes - warmUpKilobytes, options.seed, drawn);
        passed = false;
    }
    std::printf("soak: %s\n", passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}
