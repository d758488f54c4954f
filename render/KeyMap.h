#pragma once
// SDL key codes to the game's key codes (KeyCode::None for keys the game never asks about).
#include <SDL_keycode.h>

#include "engine/input/KeyCode.h"

namespace fc::render {

KeyCode ToKeyCode(SDL_Keycode key);
constexpr int kBackquote = 96;  // with F1, switches the debug overlay

}  // namespace fc::render
