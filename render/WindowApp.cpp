#include "render/WindowApp.h"

#include <SDL.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/World.h"
#include "render/InputFeeder.h"
#include "render/KeyMap.h"
#include "render/SceneDrawer.h"
#include "render/Screenshot.h"
#include "render/Window.h"

namespace fc::render {

namespace {

class FrameLoop {
public:
    // Keeps references to all three arguments, so they must outlive the loop.
    FrameLoop(World& world, const WindowOptions& options, Window& window)
        : _world(world), _options(options), _window(window), _drawer(_renderer, options.contentRoot) {}

    bool Start(std::string& error) { return _renderer.Init(_options.contentRoot, error); }

    int Run() {
        _overlayOn = _options.overlay;
        Uint64 last = SDL_GetPerformanceCounter();
        FrameClock clock(_options.step);
        int64_t stepped = 0;
        for (int64_t frame = 1;; ++frame) {
            if (!PumpEvents()) return kWindowClosed;
            if (_options.beforeStep) _options.beforeStep(_world, frame);
            Uint64 now = SDL_GetPerformanceCounter();
            double real = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
            last = now;
            _overlay.AddFrame(real);
            // A picture's run takes one step a drawn frame; play takes the fixed steps the real
            // time asks for, so it goes as the headless runner and the page go.
            const bool pictures = _options.fixedFrameTime > 0 || !_options.screenshotPath.empty();
            int steps = pictures ? 1 : clock.Advance(real);
            if (_options.maxFrames > 0)
                steps = static_cast<int>(std::min<int64_t>(steps, _options.maxFrames - stepped));
            // F1 or ` from the keyboard, read once by the frame that takes them.
            const Input& input = _world.GetInput();
            if (steps > 0 && (input.GetKeyDown(KeyCode::F1) || input.GetKeyDown(static_cast<KeyCode>(kBackquote))))
                _overlayOn = !_overlayOn;
            _target.overlay = _overlayOn;
            for (int i = 0; i < steps; ++i)
                _world.Step(pictures && _options.fixedFrameTime > 0 ? _options.fixedFrameTime : clock.Step());
            stepped += steps;
            _drawer.Draw(_world, _target, _overlay);
            if (_options.afterFrame) _options.afterFrame(frame, real, _drawer.LastStats().drawCalls);
            if (!_options.screenshotPath.empty() && frame >= _options.screenshotFrame) return Screenshot();
            _window.Swap();
            if (_options.maxFrames > 0 && stepped >= _options.maxFrames) return kWindowClosed;
        }
    }

private:
    bool PumpEvents() {
        _window.DrawableSize(_target.width, _target.height);
        _target.pixelScale = _window.PixelScale();
        _feeder.SetScreen({static_cast<float>(_target.width), static_cast<float>(_target.height)}, _target.pixelScale);
        // A replay plays its recorded input only: the window's goes nowhere (but closing it), and
        // the interface is drawn as laid out on the recorded screen, fitted to the window.
        Input& input = _options.liveInput ? _world.GetInput() : _ignored;
        _target.interfaceWidth = _options.liveInput ? 0 : static_cast<int>(_world.GetInput().ScreenSize().x);
        _target.interfaceHeight = _options.liveInput ? 0 : static_cast<int>(_world.GetInput().ScreenSize().y);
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
    SceneDrawer _drawer;
    InputFeeder _feeder;
    DebugOverlay _overlay;
    FrameTarget _target;
    Input _ignored;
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
