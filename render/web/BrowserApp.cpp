// The game in a browser tab, behind the same interface as the window (render/WindowApp.h): the
// page's canvas instead of a window, the page's events instead of SDL's, and one frame per
// animation frame of the browser instead of a loop of our own.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/scene/FrameClock.h"
#include "engine/scene/World.h"
#include "render/RenderScale.h"
#include "render/SceneDrawer.h"
#include "render/WindowApp.h"
#include "render/web/BrowserCanvas.h"
#include "render/web/BrowserInput.h"

namespace fc::render {

namespace {

class BrowserLoop {
public:
    BrowserLoop(World& world, const WindowOptions& options)
        : _world(world), _options(options), _drawer(_renderer, options.contentRoot), _clock(options.step) {}

    bool Start(std::string& error) {
        if (!_canvas.Open(error)) return false;
        if (!_renderer.Init(_options.contentRoot, error)) return false;
        _input.Listen(BrowserCanvas::kSelector);
        _overlayOn = _options.overlay;
        _last = emscripten_get_now();
        return true;
    }

    void Frame() {
        ++_frame;
        _canvas.FollowPageSize();
        _target.width = _canvas.Width();
        _target.height = _canvas.Height();
        _target.pixelScale = _canvas.PixelScale();
        // A replay plays its recorded input only: the page's touches go nowhere, and the interface
        // is drawn as laid out on the recorded screen, fitted to the page.
        Input& input = _options.liveInput ? _world.GetInput() : _ignored;
        _target.interfaceWidth = _options.liveInput ? 0 : static_cast<int>(_world.GetInput().ScreenSize().x);
        _target.interfaceHeight = _options.liveInput ? 0 : static_cast<int>(_world.GetInput().ScreenSize().y);
        input.SetScreenSize({static_cast<float>(_target.width), static_cast<float>(_target.height)});
        _input.Feed(input, _target.pixelScale, _target.height);
        if (_options.beforeStep) _options.beforeStep(_world, _frame);
        double now = emscripten_get_now();
        double real = (now - _last) / 1000.0;
        _last = now;
        _overlay.AddFrame(real);
        // The same fixed steps as the window and the headless runner, whatever the display's rate.
        const bool pictures = _options.fixedFrameTime > 0 || !_options.screenshotPath.empty();
        int steps = pictures ? 1 : _clock.Advance(real);
        const Input& world = _world.GetInput();
        if (steps > 0 && (world.GetKeyDown(KeyCode::F1) || world.GetKeyDown(static_cast<KeyCode>('`'))))
            _overlayOn = !_overlayOn;
        _target.overlay = _overlayOn;
        for (int i = 0; i < steps; ++i)
            _world.Step(pictures && _options.fixedFrameTime > 0 ? _options.fixedFrameTime : _clock.Step());
        // The world into its own buffer, as fine as the phone keeps up with; the interface over it
        // at the canvas's pixels.
        if (_options.renderScale) {
            _options.renderScale->AddFrame(real);
            _target.worldScale = _options.renderScale->Scale(_target.pixelScale) / _target.pixelScale;
        }
        _drawer.Draw(_world, _target, _overlay);
        if (_options.afterFrame) _options.afterFrame(_frame, real, _drawer.LastStats().drawCalls);
    }

    // A frame that throws would leave the page frozen without a word: the loop stops and the
    // page says why.
    static void FrameOf(void* self) {
        try {
            static_cast<BrowserLoop*>(self)->Frame();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "The game stopped: %s\n", e.what());
            emscripten_cancel_main_loop();
            EM_ASM(
                {
                    if (Module.onAbort) Module.onAbort(UTF8ToString($0));
                },
                e.what());
        }
    }

private:
    World& _world;
    WindowOptions _options;
    BrowserCanvas _canvas;
    Renderer _renderer;
    SceneDrawer _drawer;
    BrowserInput _input;
    DebugOverlay _overlay;
    FrameTarget _target;
    FrameClock _clock;
    Input _ignored;
    double _last = 0;
    int64_t _frame = 0;
    bool _overlayOn = false;
};

}  // namespace

std::string NoDisplayMessage() { return ""; }

int RunWindowed(World& world, const WindowOptions& options) {
    // The loop lives as long as the page: the browser calls it back every animation frame.
    auto* loop = new BrowserLoop(world, options);
    std::string error;
    if (!loop->Start(error)) {
        std::fprintf(stderr, "The game cannot draw: %s\n", error.c_str());
        delete loop;
        return kNoDisplay;
    }
    // Frames at the browser's animation-frame rate; the caller's frame is kept, not unwound, so
    // what it set up stays alive for the callbacks.
    emscripten_set_main_loop_arg(&BrowserLoop::FrameOf, loop, 0, EM_TRUE);
    return kWindowClosed;  // not reached
}

}  // namespace fc::render
