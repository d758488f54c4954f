#pragma once
#include "render/WindowApp.h"

namespace fc::app {

class Game;

// How finely the page draws the world (render/RenderScale.h), set up from the game's settings
// (settings/RenderScale.json) and the page's own cap (Module.renderScaleCap, from the page's
// address), and handed to the page's loop in `w`. Also the hook the page offers its tests
// (fruitCrowd.renderScale) to read it, retune it and make frames slow.
void UseRenderScale(Game& game, render::WindowOptions& w);

}  // namespace fc::app
