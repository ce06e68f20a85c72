// The entry routine: one Game, one window, and the main loop that handles messages and draws a
// frame whenever none is waiting.
#include <memory>

#include "platform/platform.h"
#include "shell/game.h"
#include "shell/key_tables.h"
#include "shell/window.h"

using namespace platform;

namespace {
constexpr int ViewWidth = 640;
constexpr int ViewHeight = 480;
constexpr int ColourBits = 16;
constexpr const char* FirstTitle = "RPG v. 0.1";
constexpr const char* SwitchedTitle = "RPG Game Vardel Style";
}  // namespace

int gameMain() {
    // The Game lives on the heap only so that its destruction can be placed exactly where the
    // shutdown order needs it.
    auto game = std::make_unique<Game>();
    if (!openWindow(FirstTitle, ViewWidth, ViewHeight, ColourBits, false)) {
        game.reset();
        return 0;
    }
    game->init();

    Message message;
    bool done = false;
    int exitCode = 0;
    while (!done) {
        if (peekMessage(message)) {
            if (message.type == MessageType::Quit) {
                done = true;
                exitCode = static_cast<int>(message.wParam);
            } else {
                translateMessage(message);
                dispatchMessage(message);
            }
            continue;
        }
        if (active) {
            if (KeyTable[key::Escape]) {
                done = true;
            } else {
                game->drawFrame();
                swapBuffers(deviceContext);
            }
        }
        if (KeyTable[key::F1]) {
            KeyTable[key::F1] = false;
            closeWindow();
            fullscreen = !fullscreen;
            if (!openWindow(SwitchedTitle, ViewWidth, ViewHeight, ColourBits, fullscreen)) {
                game.reset();
                return 0;
            }
            game->init();
        }
    }

    closeWindow();
    game->music.close();
    game.reset();
    // The quit message's code, or 0 when the player left with Escape: the key message that came
    // last is no exit status.
    return exitCode;
}
