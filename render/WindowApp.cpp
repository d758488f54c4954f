/*
 * Runs the world in a window until a quit, a screenshot or a frame limit ends it. Each frame takes
 * in events, lets the caller's hook act, steps the world and then draws it, so input affects the
 * picture of the same frame. RunWindowed opens the window first and takes things down in reverse:
 * the loop with its GL objects, the window with its context, then SDL.
 */
#include "render/WindowApp.h"

#include <SDL.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "render/ButtonPresses.h"
#include "render/InputFeeder.h"
#include "render/KeyMap.h"
#include "render/SceneDrawer.h"
#include "render/Screenshot.h"
#include "render/Window.h"

namespace fc::render {

namespace {

constexpr double kLongestStep = 0.1;  // a stall (window dragged, debugger) is not a leap in time

class FrameLoop {
public:
    // Keeps references to all three arguments, so they must outlive the loop.
    FrameLoop(World& world, const WindowOptions& options, Window& window)
        : _world(world), _options(options), _window(window), _drawer(_renderer, options.contentRoot) {}

    bool Start(std::string& error) { return _renderer.Init(_options.contentRoot, error); }

    int Run() {
        _overlayOn = _options.overlay;
        Uint64 last = SDL_GetPerformanceCounter();
        for (int64_t frame = 1;; ++frame) {
            if (!PumpEvents()) return kWindowClosed;
            _buttons.Update(_world);
            if (_options.beforeStep) _options.beforeStep(_world, frame);
            // F1 or ` from the keyboard or an input script.
            const Input& input = _world.GetInput();
            // Read after beforeStep, so a key pressed by a script there counts in this frame.
            if (input.GetKeyDown(KeyCode::F1) || input.GetKeyDown(static_cast<KeyCode>(kBackquote)))
                _overlayOn = !_overlayOn;
            _target.overlay = _overlayOn;
            Uint64 now = SDL_GetPerformanceCounter();
            double real = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
            last = now;
            _overlay.AddFrame(real);
            // After a stall of 2.5 s the world advances by 0.1 s, while the overlay and afterFrame
            // still get 2.5. A fixed frame time is used as given, without this limit.
            double step = _options.fixedFrameTime > 0 ? _options.fixedFrameTime : std::min(real, kLongestStep);
            _world.Step(static_cast<float>(step));
            _drawer.Draw(_world, _target, _overlay);
            if (_options.afterFrame) _options.afterFrame(frame, real, _drawer.LastStats().drawCalls);
            // Comes before Swap because the back buffer's contents are undefined once swapped. If
            // maxFrames is 10 and screenshotFrame is 20, the run ends at frame 10 with no picture.
            if (!_options.screenshotPath.empty() && frame >= _options.screenshotFrame) return Screenshot();
            _window.Swap();
            if (_options.maxFrames > 0 && frame >= _options.maxFrames) return kWindowClosed;
        }
    }

private:
    // The size is read anew each frame, before the events, so a resize or a move to a screen of
    // another density reaches input and drawing alike. The queue is drained even after a quit,
    // which then ends the run before another step.
    bool PumpEvents() {
        _window.DrawableSize(_target.width, _target.height);
        _target.pixelScale = _window.PixelScale();
        _feeder.SetScreen({static_cast<float>(_target.width), static_cast<float>(_target.height)}, _target.pixelScale);
        Input& input = _world.GetInput();
        input.SetScreenSize({static_cast<float>(_target.width), static_cast<float>(_target.height)});
        WindowActions actions;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            _feeder.Handle(e, input, actions);
        }
        _feeder.UpdateAxes(input);
        return !actions.quit;
    }

    int Screenshot() {
        std::string error;
        if (!SaveScreenshot(_options.screenshotPath, _target.width, _target.height, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kScreenshotFailed;
        }
        Log::Main().Info("Screenshot written: " + _options.screenshotPath);
        return kWindowClosed;
    }

    World& _world;
    const WindowOptions& _options;
    Window& _window;
    Renderer _renderer;  // after the window: its GL objects go first
    // Built from _renderer, so it has to be declared after it.
    SceneDrawer _drawer;
    InputFeeder _feeder;
    ButtonPresses _buttons;
    DebugOverlay _overlay;
    FrameTarget _target;
    bool _overlayOn = false;
};

}  // namespace

std::string NoDisplayMessage() {
    std::string reason;
    if (Window::DisplayAvailable(&reason)) return "";
    return Window::NoDisplayMessage(reason);
}

int RunWindowed(World& world, const WindowOptions& options) {
    std::string error;
    WindowConfig config;
    config.title = options.title;
    config.width = options.width;
    config.height = options.height;
    // A screenshot run does not wait for the display's refresh.
    config.vsync = options.vsync && options.screenshotPath.empty();
    std::unique_ptr<Window> window = Window::Open(config, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kNoDisplay;
    }
    // Stays the result when the window opens but the renderer fails to start.
    int result = kNoDisplay;
    {
        FrameLoop loop(world, options, *window);
        if (loop.Start(error))
            result = loop.Run();
        else
            std::fprintf(stderr, "The game window cannot draw: %s\n", error.c_str());
    }
    window.reset();
    SDL_Quit();
    return result;
}

}  // namespace fc::render
