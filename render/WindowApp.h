#pragma once
// The game in a window: opens it, feeds the window's input to the world, steps the world with
// fixed steps as the real time asks for them (see engine/scene/FrameClock.h) and draws each frame.
#include <cstdint>
#include <functional>
#include <string>

namespace fc {
class World;
}

namespace fc::render {

class RenderScale;

struct WindowOptions {
    std::string title = "Fruit Crowd";
    int width = 1280, height = 720;  // window units
    bool vsync = true;
    // With a path: frame `screenshotFrame` (counted from 1) is written as a PNG and the run ends;
    // each drawn frame is then one step of the world.
    std::string screenshotPath;
    int screenshotFrame = 1;
    int maxFrames = 0;          // 0: until the window is closed
    float fixedFrameTime = 0;   // seconds per drawn frame, one step each (pictures); 0: real time
    float step = 1.0f / 60.0f;  // the world's fixed step when the real time paces it
    bool liveInput = true;      // false: the player's keys and pointers do not reach the game
    bool overlay = false;       // start with the debug overlay shown (F1 or ` switch it)
    std::string contentRoot;    // where textures, sprites and interface pictures are read from
    // The browser: how finely the world is drawn, frame by frame (null: at the frame's pixels).
    RenderScale* renderScale = nullptr;
    // Runs before each step, after the window's input (a scripted input, for instance).
    std::function<void(World&, int64_t frame)> beforeStep;
    // Runs after each frame is drawn, with the frame's draw calls (for measurements).
    std::function<void(int64_t frame, double seconds, int drawCalls)> afterFrame;
};

enum WindowExit { kWindowClosed = 0, kScreenshotFailed = 1, kNoDisplay = 3 };

// Empty when a window can open; else the one line RunWindowed would print (so the game can say it
// before starting anything).
std::string NoDisplayMessage();

// Returns a WindowExit. Without a display it prints one line naming --headless and xvfb-run
// and returns kNoDisplay.
int RunWindowed(World& world, const WindowOptions& options);

}  // namespace fc::render
