// Translation of SDL key events to the virtual-key codes the game reads.
#pragma once

#include <SDL.h>

namespace platform::sdl {

struct KeyMessage {
    int virtualKey = 0;   // 0: a key the game has no code for
    bool system = false;  // F10 and keys pressed with Alt arrive as system keys
};

// Letters follow the layout's key symbol, falling back to the physical key on non-Latin layouts;
// with NumLock off the keypad's arrows and Insert count as the arrows and Insert.
KeyMessage translateKey(SDL_Scancode scancode, SDL_Keycode symbol, SDL_Keymod modifiers);

}  // namespace platform::sdl
