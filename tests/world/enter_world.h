// Reaching the world view from a fresh start, through the title and character-creation screens
// with their first choices: "Start", Male, Fighter, "Next >>" (the skill cursor wraps up to it)
// and an empty name.
//
// Two ways to run the game:
//   - scriptEnterWorld() scripts the keys for the real entry routine (gameMain);
//   - GameDriver runs the same frames one at a time under the test's control, as the main loop
//     would (keys through the window procedure, drawFrame, swap), so that a test can change
//     the data files between two frames.
#pragma once

#include <memory>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/window.h"

namespace worldtest {

// Each key is pressed for one frame and released over the next.
inline const std::vector<int>& keysToTheWorld() {
    using namespace platform;
    static const std::vector<int> keys = {key::Enter, key::Enter, key::Enter,
                                          key::Up,    key::Enter, key::Enter};
    return keys;
}

// Frames drawn on the way; the frame after them is the first world frame.
inline int framesToTheWorld() { return 2 * static_cast<int>(keysToTheWorld().size()) - 1; }

// Scripts the way in for gameMain; the next scripted frame is the first world frame. Returns
// framesToTheWorld(), the index of that frame when nothing was scripted before.
inline int scriptEnterWorld() {
    const std::vector<int>& keys = keysToTheWorld();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) headless::press(keys[i]);
    headless::keyDown(keys.back());
    headless::frame();  // the name is confirmed here; the summary is still drawn
    headless::keyUp(keys.back());
    return framesToTheWorld();
}

// The game in its first window, frames drawn when the test says. Frames are kept by the headless
// backend (headless::frames()) unless the test turns keeping off.
class GameDriver {
  public:
    GameDriver() : game_(std::make_unique<Game>()) {
        opened_ = openWindow("RPG v. 0.1", 640, 480, 16, false);
        if (opened_) game_->init();
    }
    ~GameDriver() {
        if (opened_) closeWindow();
        game_->music.close();
    }
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    bool opened() const { return opened_; }
    Game& game() { return *game_; }

    void keyDown(int key) { send(platform::MessageType::KeyDown, key); }
    void keyUp(int key) { send(platform::MessageType::KeyUp, key); }
    // Draws and presents one frame; returns the last kept frame.
    const headless::Frame& frame() {
        game_->drawFrame();
        platform::swapBuffers(deviceContext);
        return headless::frames().back();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Down for one frame, up for the next; returns that second frame.
    const headless::Frame& press(int key) {
        keyDown(key);
        frame();
        keyUp(key);
        return frame();
    }
    // The next frame() is the first world frame.
    void enterWorld() {
        const std::vector<int>& keys = keysToTheWorld();
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) press(keys[i]);
        keyDown(keys.back());
        frame();
        keyUp(keys.back());
    }

  private:
    void send(platform::MessageType type, int key) {
        platform::Message message;
        message.window = windowHandle;
        message.type = type;
        message.wParam = static_cast<std::uintptr_t>(key);
        platform::dispatchMessage(message);
    }

    std::unique_ptr<Game> game_;
    bool opened_ = false;
};

}  // namespace worldtest
