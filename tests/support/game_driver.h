// The one way tests, tools and benchmarks drive the game through the headless backend. It needs no
// test framework: what goes wrong is returned as text.
//
// Two ways to run the game:
//   - ScriptedGame scripts keys and frames for the real entry routine (gameMain), counting the
//     frames as they are scripted so that a test can name the frame it reads; a run can also be
//     fed more frames while it goes (a long run decides its next keys from what it has seen);
//   - SteppedGame runs the same frames one at a time under the caller's control, as the main loop
//     would (keys through the window procedure, drawFrame, swap), so that a test can change the
//     data files, or a benchmark time a frame, between two frames.
// Both know the one way into the world: from a fresh start through the title and character
// creation with their first choices ("Start", Male, Fighter, "Next >>" reached by wrapping the skill
// cursor up, an empty name).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_control.h"

class Game;

namespace driver {

class ScriptedGame {
  public:
    // Draws count frames with the keys as they are; returns the index of the last one.
    int drawFrames(int count = 1);
    // The keys go down (or up) in the order given.
    void keysDown(const std::vector<int>& keys);
    void keysUp(const std::vector<int>& keys);
    // The same as system keys: what the window sees while Alt is held (and for F10).
    void systemKeysDown(const std::vector<int>& keys);
    void systemKeysUp(const std::vector<int>& keys);
    // The keys go down together and stay down for heldFrames frames; then they go up and one more
    // frame is drawn. Returns the index of that last frame.
    int pressKeys(const std::vector<int>& keys, int heldFrames = 1);
    int pressKey(int key, int heldFrames = 1) { return pressKeys({key}, heldFrames); }
    // The key pressed (one frame down, one up) times times; returns the index of the last frame.
    int pressTimes(int key, int times);
    // From a fresh start into the world; the next frame drawn is the first world frame, whose
    // index this returns. The name is confirmed in the last frame scripted here.
    int enterWorld();

    // Frames scripted so far; the next frame drawn has this index.
    int scriptedFrames() const { return scripted_; }
    int lastFrame() const { return scripted_ - 1; }
    // A presented frame, once the game has run (frames are kept unless capture was turned off).
    const headless::Frame& shot(int index) const;

    // Runs the game on the script. When the script runs out and `more` is given, more() is called
    // to script what follows (it may first look at the game's state after the last frame); the
    // run ends, as if the player closed the window, once the script runs out and more() returns
    // false. Returns "" when the game ended with exit code 0 after drawing every scripted frame,
    // else what went wrong.
    std::string run(const std::function<bool()>& more = nullptr);

  private:
    int scripted_ = 0;
};

class SteppedGame {
  public:
    // Opens the game's first window and loads everything, as the entry routine does.
    SteppedGame();
    ~SteppedGame();
    SteppedGame(const SteppedGame&) = delete;
    SteppedGame& operator=(const SteppedGame&) = delete;

    bool opened() const { return opened_; }
    Game& game() { return *game_; }

    // Key messages, delivered at once through the window procedure.
    void keyDown(int key);
    void keyUp(int key);
    // Draws and presents one frame; returns the last frame kept (an empty one when none is).
    const headless::Frame& frame();
    void frames(int count);
    // Down for one frame, up for the next; returns that second frame.
    const headless::Frame& press(int key);
    // From a fresh start into the world: the next frame() is the first world frame.
    void enterWorld();

  private:
    std::unique_ptr<Game> game_;
    bool opened_ = false;
};

}  // namespace driver
