#pragma once
// The page's canvas with a WebGL 2 (OpenGL ES 3.0) context. Its drawing buffer follows the
// canvas's size on the page times the device pixel ratio, so a phone draws at its full resolution.
#include <string>

namespace fc::render {

class BrowserCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // False with one line for the player when the browser gives no WebGL 2.
    bool Open(std::string& error);
    // Matches the drawing buffer to the canvas's current size on the page; call every frame.
    void FollowPageSize();
    int Width() const { return _width; }              // pixels
    int Height() const { return _height; }            // pixels
    float PixelScale() const { return _pixelScale; }  // pixels per page unit (CSS pixel)

private:
    int _context = 0;
    int _width = 1, _height = 1;
    float _pixelScale = 1;
};

}  // namespace fc::render
