// Key translation on the desktop: what reaches the game for each physical key and layout.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_keys.h"

using platform::sdl::translateKey;
namespace key = platform::key;

namespace {

// A physical key position (scancode), the symbol the current layout gives it, and the held
// modifiers. Alongside these sit the virtual key code and system flag the game must receive.
struct KeyCase {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode symbol;
    // Kept as an int so the table can write modifier constants plainly. It is cast to SDL_Keymod
    // when passed to translateKey.
    int modifiers;
    int virtualKey;
    bool system;
};

// The rows show the rules. A letter comes from the layout's symbol, but from the scancode when the
// symbol is not a Latin letter. Shift and Caps Lock change nothing. Keypad keys act as arrows and
// Insert unless NumLock is on. F10, Alt and anything pressed with Alt are system keys. A key with
// no code gives 0.
const KeyCase keyCases[] = {
    {"letter by its symbol", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, key::A, false},
    {"shift changes no letter", SDL_SCANCODE_Z, SDLK_z, KMOD_LSHIFT, key::Z, false},
    {"caps lock changes no letter", SDL_SCANCODE_Z, SDLK_z, KMOD_CAPS, key::Z, false},
    {"French layout: the A key where Q is", SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, key::A, false},
    {"non-Latin layout: the physical key", SDL_SCANCODE_D, 0x0432, KMOD_NONE, 'D', false},
    {"keypad 8 without NumLock is Up", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, key::Up, false},
    {"keypad 2 without NumLock is Down", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE, key::Down, false},
    {"keypad 4 without NumLock is Left", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, key::Left, false},
    {"keypad 6 without NumLock is Right", SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NONE, key::Right, false},
    {"keypad 0 without NumLock is Insert", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, key::Insert, false},
    {"keypad 8 with NumLock is a digit", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, 104, false},
    {"keypad Enter is Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, key::Enter, false},
    {"arrows", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, key::Left, false},
    {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, key::Insert, false},
    {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, key::Backspace, false},
    {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, key::Escape, false},
    {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, key::Space, false},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, key::F1, false},
    {"F10 is a system key", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, key::F10, true},
    {"Alt with a letter is a system key", SDL_SCANCODE_A, SDLK_a, KMOD_LALT, key::A, true},
    {"Alt itself is a system key", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, key::Alt, true},
    {"a key the game has no code for", SDL_SCANCODE_MUTE, SDLK_MUTE, KMOD_NONE, 0, false},
};

}  // namespace

// Only the virtual key and the system flag of the translated message are checked for each row.
TEST(SdlKeys, EachKeyReachesTheGameAsItsVirtualKeyCode) {
    for (const KeyCase& c : keyCases) {
        auto message = translateKey(c.scancode, c.symbol, static_cast<SDL_Keymod>(c.modifiers));
        EXPECT_EQ(message.virtualKey, c.virtualKey) << c.what;
        EXPECT_EQ(message.system, c.system) << c.what;
    }
}
