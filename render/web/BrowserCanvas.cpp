#include "render/web/BrowserCanvas.h"

#include <emscripten/html5.h>

#include <cmath>

namespace fc::render {

bool BrowserCanvas::Open(std::string& error) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = EM_FALSE;
    // The world is drawn, multisampled and with depth, into a buffer of its own (WorldBuffer); the
    // canvas only takes that picture and the interface over it.
    a.depth = EM_FALSE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kSelector, &a);
    if (context <= 0) {
        error = "This browser gives no WebGL 2, which the game needs to draw";
        return false;
    }
    _context = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    FollowPageSize();
    return true;
}

void BrowserCanvas::FollowPageSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    if (ratio <= 0) ratio = 1;
    // Rounded to whole pixels: 360.5 page units at ratio 3 are 1081.5, so 1082. A canvas laid out
    // with no size still gets 1 pixel.
    int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    _pixelScale = static_cast<float>(ratio);
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // stops here. The scale is stored first because the ratio can change while the pixel size does
    // not.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    emscripten_set_canvas_element_size(kSelector, width, height);
}

}  // namespace fc::render
