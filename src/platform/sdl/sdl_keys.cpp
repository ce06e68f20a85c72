/*
 * Turns an SDL key event's scancode, key symbol and modifier state into the game's virtual-key
 * code and a flag for whether it arrives as a system key. translateKey gets the code from
 * virtualKeyOf. virtualKeyOf checks the keypad first, so NumLock chooses between digits and
 * navigation keys, then the layout's symbol, then the physical letter key. The system flag is
 * worked out from that code and the Alt modifier.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/platform.h"

namespace platform::sdl {

namespace {

int keypadWithoutNumLock(SDL_Scancode scancode) {
    switch (scancode) {
    case SDL_SCANCODE_KP_8: return key::Up;
    case SDL_SCANCODE_KP_2: return key::Down;
    case SDL_SCANCODE_KP_4: return key::Left;
    case SDL_SCANCODE_KP_6: return key::Right;
    case SDL_SCANCODE_KP_0: return key::Insert;
    case SDL_SCANCODE_KP_7: return 36;       // Home
    case SDL_SCANCODE_KP_1: return 35;       // End
    case SDL_SCANCODE_KP_9: return 33;       // Page Up
    case SDL_SCANCODE_KP_3: return 34;       // Page Down
    case SDL_SCANCODE_KP_PERIOD: return 46;  // Delete
    default: return 0;
    }
}

// Keypad 0 has its own code. Keypad 1 to 9 are taken as consecutive scancodes, so KP_5 gives 97 +
// 4 = 101. Any other scancode gives 0, which the caller reads as not a keypad digit.
int keypadDigit(SDL_Scancode scancode) {
    if (scancode == SDL_SCANCODE_KP_0) return 96;
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return 97 + (scancode - SDL_SCANCODE_KP_1);
    return 0;
}

int virtualKeyOf(SDL_Scancode scancode, SDL_Keycode symbol, SDL_Keymod modifiers) {
    if (int digit = keypadDigit(scancode)) {
        // With NumLock off, a keypad digit becomes its navigation key. KP_5 has none and gives 0,
        // so that key is dropped rather than falling through to its symbol.
        if (modifiers & KMOD_NUM) return digit;
        return keypadWithoutNumLock(scancode);
    }
    // Only the keypad period gets here. With NumLock on it falls through and is mapped by its
    // symbol.
    if (int keypad = keypadWithoutNumLock(scancode)) {
        if (!(modifiers & KMOD_NUM)) return keypad;
    }
    if (symbol >= SDLK_a && symbol <= SDLK_z) return key::A + static_cast<int>(symbol - SDLK_a);
    if (symbol >= SDLK_0 && symbol <= SDLK_9) return '0' + static_cast<int>(symbol - SDLK_0);
    if (symbol >= SDLK_F1 && symbol <= SDLK_F12) return key::F1 + static_cast<int>(symbol - SDLK_F1);
    switch (symbol) {
    case SDLK_BACKSPACE: return key::Backspace;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key::Enter;
    case SDLK_ESCAPE: return key::Escape;
    case SDLK_SPACE: return key::Space;
    case SDLK_LEFT: return key::Left;
    case SDLK_UP: return key::Up;
    case SDLK_RIGHT: return key::Right;
    case SDLK_DOWN: return key::Down;
    case SDLK_INSERT: return key::Insert;
    case SDLK_DELETE: return 46;
    case SDLK_HOME: return 36;
    case SDLK_END: return 35;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return key::Control;
    case SDLK_LALT:
    case SDLK_RALT: return key::Alt;
    case SDLK_CAPSLOCK: return key::CapsLock;
    default: break;
    }
    // A layout whose letter keys give no Latin letter: the physical key decides.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return key::A + static_cast<int>(scancode - SDL_SCANCODE_A);
    return 0;
}

}  // namespace

KeyMessage translateKey(SDL_Scancode scancode, SDL_Keycode symbol, SDL_Keymod modifiers) {
    KeyMessage message;
    message.virtualKey = virtualKeyOf(scancode, symbol, modifiers);
    // The flag is set for F10, for Alt itself, and for any key pressed while either Alt is held,
    // as with Alt+A.
    message.system =
        message.virtualKey == key::F10 || message.virtualKey == key::Alt || (modifiers & KMOD_ALT) != 0;
    return message;
}

}  // namespace platform::sdl
