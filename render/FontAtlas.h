#pragma once
// A font rasterised into one coverage atlas by FreeType. Glyphs are added the first time a text
// asks for them, so every character the game shows is drawn; the version changes with each
// addition so the atlas texture can be uploaded again.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/MeshData.h"

namespace fc::render {

struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // place in the atlas, pixels
    int left = 0, top = 0;                    // bitmap offset from the pen, pixels (top is up)
    float advance = 0;                        // pixels
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float size = 1;  // height of one line, in the mesh's units
    TextAlign align = TextAlign::Center;
    bool middle = true;  // block centred vertically on the origin, else baseline of line one at 0
    float lineSpacing = 1;
};

class FontAtlas {
public:
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Opens the font and rasterises ASCII, "÷" and "×"; false with the file named in `error`.
    bool Load(const std::string& path, int pixelSize, std::string& error);
    bool Loaded() const { return _face != nullptr; }
    // Rasterises `c` if it is new; false when the font has no such character or the atlas is full.
    bool Ensure(char32_t c);
    const Glyph* Find(char32_t c) const;

    // Quads facing -z, x to the right and y up, coloured white; uvs into the atlas.
    MeshData Layout(std::string_view utf8, const TextStyle& style);
    // Width and height of `utf8` laid out in `style`.
    Vec2 Measure(std::string_view utf8, const TextStyle& style);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    uint64_t Version() const { return _version; }
    float LineHeight() const { return _lineHeight; }

    static std::u32string DecodeUtf8(std::string_view text);
    // The default font: FC_FONT if set, else the DejaVu Sans the game's content ships (a phone
    // has no system fonts to borrow).
    static std::string DefaultFontPath(const std::string& contentRoot);

private:
    std::vector<std::u32string> Lines(std::string_view utf8);
    float LineWidth(const std::u32string& line);

    void* _library = nullptr;  // FT_Library
    void* _face = nullptr;     // FT_Face
    int _pixelSize = 0;
    int _width = 1024, _height = 1024;
    int _penX = 12, _penY = 12, _rowHeight = 0;  // kPadding in from the corner
    float _lineHeight = 0, _ascender = 0;
    std::vector<uint8_t> _pixels;
    std::unordered_map<char32_t, Glyph> _glyphs;
    uint64_t _version = 0;
};

}  // namespace fc::render
