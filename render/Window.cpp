#include "render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fc::render {

namespace {

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The display libraries print their own complaints while SDL tries them; the player gets one
// line from us instead, so their standard error is parked while the video starts.
int QuietVideoInit() {
    std::fflush(stderr);
    int saved = ::dup(2);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) ::dup2(null, 2);
    int result = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    std::fflush(stderr);
    if (saved >= 0) {
        ::dup2(saved, 2);
        ::close(saved);
    }
    if (null >= 0) ::close(null);
    return result;
}

// SDL falls back to drivers that draw nowhere; a player without a screen is told so instead.
bool StartVideo(std::string& reason) {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER")) {
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    // Only the kinds of display the environment names: SDL would otherwise try Wayland without
    // one, complain about XDG_RUNTIME_DIR on its own and then settle for drawing nowhere.
    if (!Set("SDL_VIDEODRIVER")) {
        std::string drivers;
        if (Set("WAYLAND_DISPLAY")) drivers = "wayland";
        if (Set("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // One finger drag is one input: no mouse events made up from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && QuietVideoInit() != 0) {
        if (Set("SDL_VIDEODRIVER"))
            reason = SDL_GetError();
        else
            reason = std::string("the display ") +
                     (Set("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY")) + " cannot be reached";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        reason = std::string("only the ") + (driver ? driver : "no") + " video driver is available";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

}  // namespace

std::string Window::NoDisplayMessage(const std::string& reason) {
    return "No display to open the game window on (" + reason +
           "): run without a window with --headless, or under a virtual display with xvfb-run -a";
}

bool Window::DisplayAvailable(std::string* reason) {
    std::string why;
    bool ok = StartVideo(why);
    if (ok && SDL_GetNumVideoDisplays() <= 0) {
        ok = false;
        why = "no screen is attached";
    }
    if (reason) *reason = why;
    return ok;
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
    std::string reason;
    if (!StartVideo(reason)) {
        error = NoDisplayMessage(reason);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::unique_ptr<Window> w(new Window());
    w->_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!w->_window) {
        error = NoDisplayMessage(SDL_GetError());
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        error = "The game window has no OpenGL 3.3 core context (" + std::string(SDL_GetError()) +
                "): run without a window with --headless, or under xvfb-run -a with Mesa";
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->_window, w->_context);
    if (epoxy_gl_version() < 33) {
        error = "The game window needs OpenGL 3.3, the driver gives " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ": run with --headless, or under xvfb-run -a with Mesa";
        return nullptr;
    }
    // Adaptive sync first, then plain vertical sync.
    w->_vsync = config.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }
void Window::Size(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }

float Window::PixelScale() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    Size(w, h);
    DrawableSize(dw, dh);
    return w > 0 ? static_cast<float>(dw) / w : 1.0f;
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace fc::render
