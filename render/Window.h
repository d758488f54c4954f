#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, high-DPI drawable, resizable, with
// vertical sync when the driver offers it.
#include <memory>
#include <string>

struct SDL_Window;

namespace fc::render {

struct WindowConfig {
    std::string title = "Fruit Crowd";
    int width = 1280, height = 720;  // window size in screen units
    bool vsync = true;
    bool hidden = false;
    bool resizable = true;
};

class Window {
public:
    // Null when no window can be opened; `error` then holds one line for the player that names
    // the headless mode and xvfb-run.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void DrawableSize(int& width, int& height) const;  // pixels
    void Size(int& width, int& height) const;          // screen units (events come in these)
    float PixelScale() const;                          // pixels per screen unit
    void Swap();
    bool VsyncOn() const { return _vsync; }
    SDL_Window* Sdl() const { return _window; }
    // Whether any video device is there at all, without opening a window.
    static bool DisplayAvailable(std::string* reason = nullptr);
    static std::string NoDisplayMessage(const std::string& reason);

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
};

}  // namespace fc::render
