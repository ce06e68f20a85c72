/*
 * Drives the game through the headless backend in two ways. ScriptedGame queues key events and
 * frames before the game runs and counts them, so frame indices are known in advance; run then
 * hands the queue to gameMain. SteppedGame owns a Game, opens the window itself, and makes each
 * frame by dispatching key messages and calling drawFrame and swapBuffers. Both walk the same key
 * sequence into the world.
 */
#include "support/game_driver.h"

#include <cstdint>

#include "platform/platform.h"
#include "shell/game.h"
#include "shell/window.h"

namespace driver {

namespace {

// The keys from a fresh start to the world, each pressed for one frame and released over the next.
const std::vector<int>& keysToTheWorld() {
    using namespace platform;
    // Both enterWorld methods press every key but the last fully, and treat the last specially.
    static const std::vector<int> keys = {key::Enter, key::Enter, key::Enter,
                                          key::Up,    key::Enter, key::Enter};
    return keys;
}

}  // namespace

// ---- ScriptedGame ------------------------------------------------------------------------------

int ScriptedGame::drawFrames(int count) {
    headless::frame(count);
    scripted_ += count;
    // Example: from a fresh script, drawFrames(3) leaves scripted_ at 3 and returns 2.
    return scripted_ - 1;
}

void ScriptedGame::keysDown(const std::vector<int>& keys) {
    for (int key : keys) headless::keyDown(key);
}

void ScriptedGame::keysUp(const std::vector<int>& keys) {
    for (int key : keys) headless::keyUp(key);
}

void ScriptedGame::systemKeysDown(const std::vector<int>& keys) {
    for (int key : keys) headless::systemKeyDown(key);
}

void ScriptedGame::systemKeysUp(const std::vector<int>& keys) {
    for (int key : keys) headless::systemKeyUp(key);
}

int ScriptedGame::pressKeys(const std::vector<int>& keys, int heldFrames) {
    keysDown(keys);
    drawFrames(heldFrames);
    keysUp(keys);
    return drawFrames();
}

int ScriptedGame::pressTimes(int key, int times) {
    // With times at zero this returns the last frame scripted so far, or -1 when none is.
    int last = scripted_ - 1;
    for (int i = 0; i < times; ++i) last = pressKey(key);
    return last;
}

int ScriptedGame::enterWorld() {
    const std::vector<int>& keys = keysToTheWorld();
    // The last key's release is queued after its one frame, so it takes effect before the next
    // frame, whose index scripted_ now holds.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) pressKey(keys[i]);
    keysDown({keys.back()});
    drawFrames();  // the name is confirmed here; the summary is still drawn
    keysUp({keys.back()});
    return scripted_;
}

const headless::Frame& ScriptedGame::shot(int index) const {
    return headless::frames().at(static_cast<std::size_t>(index));
}

std::string ScriptedGame::run(const std::function<bool()>& more) {
    bool moreToCome = static_cast<bool>(more);
    // The hook captures moreToCome by reference, so once more() returns false it is never called
    // again; it is cleared right after gameMain because it refers to locals.
    if (moreToCome) headless::onScriptEnd([&] { moreToCome = moreToCome && more(); });
    const int exitCode = gameMain();
    headless::onScriptEnd(nullptr);
    if (exitCode != 0) return "the game ended with exit code " + std::to_string(exitCode);
    // A count that differs from the script means the game and the script disagreed.
    if (headless::frameCount() != scripted_)
        return "the game drew " + std::to_string(headless::frameCount()) + " frames of the " +
               std::to_string(scripted_) + " scripted";
    return "";
}

// ---- SteppedGame -------------------------------------------------------------------------------

SteppedGame::SteppedGame() : game_(std::make_unique<Game>()) {
    opened_ = openWindow("RPG v. 0.1", 640, 480, 16, false);
    // The game is initialised only in an opened window; the destructor closes the window only in
    // that case but always closes the music.
    if (opened_) game_->init();
}

SteppedGame::~SteppedGame() {
    if (opened_) closeWindow();
    game_->music.close();
}

namespace {
void send(platform::MessageType type, int key) {
    platform::Message message;
    message.window = windowHandle;
    message.type = type;
    // The key code travels in wParam.
    message.wParam = static_cast<std::uintptr_t>(key);
    platform::dispatchMessage(message);
}
}  // namespace

void SteppedGame::keyDown(int key) { send(platform::MessageType::KeyDown, key); }
void SteppedGame::keyUp(int key) { send(platform::MessageType::KeyUp, key); }

const headless::Frame& SteppedGame::frame() {
    static const headless::Frame none;
    game_->drawFrame();
    platform::swapBuffers(deviceContext);
    // The static empty frame keeps the returned reference valid when capture kept no frames.
    return headless::frames().empty() ? none : headless::frames().back();
}

void SteppedGame::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

const headless::Frame& SteppedGame::press(int key) {
    keyDown(key);
    frame();
    keyUp(key);
    return frame();
}

void SteppedGame::enterWorld() {
    const std::vector<int>& keys = keysToTheWorld();
    // As in ScriptedGame::enterWorld, the final key-up is sent without a frame, so the next
    // frame() is the first world frame.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) press(keys[i]);
    keyDown(keys.back());
    frame();
    keyUp(keys.back());
}

}  // namespace driver
