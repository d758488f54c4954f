/*
 * Translates SDL key codes for the game's input: the ASCII range passes through as its own number,
 * and a table handles the named keys.
 */
#include "render/KeyMap.h"

namespace fc::render {

KeyCode ToKeyCode(SDL_Keycode key) {
    // Printable keys keep their ASCII code; SDL's are already lower case.
    if (key >= 32 && key <= 127) return static_cast<KeyCode>(key);
    // Keys that get here lie outside 32 to 127: Backspace, Tab, Return and Escape are control
    // codes below it, while the arrows, F1 and the modifiers carry SDL's scancode bit and lie far
    // above it.
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: return KeyCode::None;
    }
}

}  // namespace fc::render
