#include "render/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdlib>

namespace fc::render {

namespace {

FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face Face(void* p) { return static_cast<FT_Face>(p); }
// Room round each glyph for the text shader's outline (kOutline pixels, read as far again out).
constexpr int kOutline = 5;
constexpr int kPadding = 2 * kOutline + 2;
// The game's texts are set bold: strokes thickened by this share of the pixel size.
constexpr float kBold = 0.045f;

}  // namespace

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() {
    // The face has to go first: closing the library also destroys its faces, and freeing one
    // afterwards would touch released memory.
    if (_face) FT_Done_Face(Face(_face));
    if (_library) FT_Done_FreeType(Lib(_library));
}

std::string FontAtlas::DefaultFontPath(const std::string& contentRoot) {
    // An FC_FONT that is set but empty counts as unset.
    if (const char* env = std::getenv("FC_FONT"); env && *env) return env;
    return contentRoot + "/fonts/DejaVuSans.ttf";
}

bool FontAtlas::Load(const std::string& path, int pixelSize, std::string& error) {
    FT_Library lib = nullptr;
    // The library is kept when opening a font fails, so a later attempt with another path reuses
    // it.
    if (!_library) {
        if (FT_Init_FreeType(&lib)) {
            error = "FreeType could not start";
            return false;
        }
        _library = lib;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(Lib(_library), path.c_str(), 0, &face)) {
        error = path + ": not a font that FreeType can open";
        return false;
    }
    // A width of 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    _face = face;
    _pixelSize = pixelSize;
    // FreeType gives these metrics in 64ths of a pixel, so 2368 means 37 pixels.
    _lineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    _ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    _pixels.assign(static_cast<size_t>(_width) * _height, 0);
    // Ensure needs the face and the pixel buffer set above. Its result is ignored, so a font
    // lacking one of these characters still loads.
    for (char32_t c = 32; c < 127; ++c) Ensure(c);
    Ensure(U'\u00F7');
    Ensure(U'\u00D7');
    return true;
}

bool FontAtlas::Ensure(char32_t c) {
    if (_glyphs.count(c)) return true;
    if (!_face) return false;
    FT_Face face = Face(_face);
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP)) return false;
    FT_Pos bold = static_cast<FT_Pos>(kBold * _pixelSize * 64);
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&face->glyph->outline, bold);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (_penX + w + kPadding > _width) {
        _penX = kPadding;
        _penY += _rowHeight + kPadding;
        _rowHeight = 0;
    }
    if (_penY + h + kPadding > _height) return false;
    Glyph g{_penX,
            _penY,
            w,
            h,
            face->glyph->bitmap_left,
            face->glyph->bitmap_top,
            static_cast<float>(face->glyph->advance.x + bold) / 64.0f};
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            _pixels[static_cast<size_t>(g.y + row) * _width + g.x + col] = bm.buffer[row * bm.pitch + col];
    _penX += w + kPadding;
    _rowHeight = std::max(_rowHeight, h);
    _glyphs.emplace(c, g);
    ++_version;
    return true;
}

const Glyph* FontAtlas::Find(char32_t c) const {
    auto it = _glyphs.find(c);
    return it == _glyphs.end() ? nullptr : &it->second;
}

std::u32string FontAtlas::DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload. For "÷", bytes C3 B7, C3 leaves 3, and 3 * 64 +
        // 0x37 gives 0xF7.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(s[i + k]);
            ok = ok && (cont >> 6) == 2;
            c = (c << 6) | (cont & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // After a bad sequence only one byte is skipped, so a valid character that begins inside
        // it is still found.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::vector<std::u32string> FontAtlas::Lines(std::string_view utf8) {
    // Starts with one line, so empty text counts as one empty line and a trailing newline adds
    // another.
    std::vector<std::u32string> lines(1);
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\n') {
            lines.emplace_back();
        } else if (c != U'\r') {
            Ensure(c);
            lines.back().push_back(c);
        }
    }
    return lines;
}

float FontAtlas::LineWidth(const std::u32string& line) {
    float w = 0;
    for (char32_t c : line)
        if (const Glyph* g = Find(c)) w += g->advance;
    return w;
}

Vec2 FontAtlas::Measure(std::string_view utf8, const TextStyle& style) {
    if (!_face) return {};
    auto lines = Lines(utf8);
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, LineWidth(line));
    float scale = style.size / _lineHeight;
    return {widest * scale, lines.size() * style.size * style.lineSpacing};
}

MeshData FontAtlas::Layout(std::string_view utf8, const TextStyle& style) {
    MeshData mesh;
    if (!_face) return mesh;
    auto lines = Lines(utf8);
    const float scale = style.size / _lineHeight, step = _lineHeight * style.lineSpacing;
    // Baseline of the first line, in pixels; centring puts the block's middle on the origin.
    float baseline = style.middle ? (lines.size() * step) / 2 - _ascender + (step - _lineHeight) / 2 : 0;
    const Vec3 normal{0, 0, -1};
    for (const auto& line : lines) {
        float width = LineWidth(line);
        float pen = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? -width / 2 : -width;
        for (char32_t c : line) {
            const Glyph* g = Find(c);
            if (!g) continue;
            if (g->width > 0 && g->height > 0) {
                // The quad reaches kOutline pixels past the glyph on every side, for its outline.
                const float o = kOutline;
                float x0 = (pen + g->left - o) * scale, x1 = x0 + (g->width + 2 * o) * scale;
                float y1 = (baseline + g->top + o) * scale, y0 = y1 - (g->height + 2 * o) * scale;
                float u0 = (g->x - o) / _width, u1 = (g->x + g->width + o) / _width;
                float vTop = (g->y - o) / _height, vBottom = (g->y + g->height + o) / _height;
                uint32_t a = mesh.AddVertex({x0, y0, 0}, normal, {u0, vBottom});
                uint32_t b = mesh.AddVertex({x1, y0, 0}, normal, {u1, vBottom});
                uint32_t cc = mesh.AddVertex({x1, y1, 0}, normal, {u1, vTop});
                uint32_t d = mesh.AddVertex({x0, y1, 0}, normal, {u0, vTop});
                mesh.AddTriangle(a, b, cc);
                mesh.AddTriangle(a, cc, d);
            }
            pen += g->advance;
        }
        baseline -= step;
    }
    mesh.FixWinding();
    return mesh;
}

}  // namespace fc::render
