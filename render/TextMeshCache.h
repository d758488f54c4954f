#pragma once
// Laid-out text meshes kept between frames: a text is laid out again only when its words, style
// or the atlas change, and dropped when it has not been drawn for a while.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/FontAtlas.h"

namespace fc::render {

class TextMeshCache {
public:
    struct Entry {
        MeshData mesh;
        uint64_t version = 0;  // pass to the mesh cache
        Vec2 size;             // laid-out width and height
    };
    const Entry& Get(FontAtlas& font, const std::string& text, const TextStyle& style);
    void Sweep();  // once per frame

private:
    // A text and its style, looked up every frame without building a key.
    struct Key {
        std::string text;
        TextStyle style;
    };
    struct KeyView {
        std::string_view text;
        const TextStyle& style;
    };
    static uint32_t Bits(float f) {  // the phone build's library has no std::bit_cast
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    }
    static bool SameStyle(const TextStyle& a, const TextStyle& b) {
        return Bits(a.size) == Bits(b.size) && a.align == b.align && a.middle == b.middle &&
               Bits(a.lineSpacing) == Bits(b.lineSpacing);
    }
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const {
            size_t h = std::hash<std::string_view>()(k.text);
            const uint64_t style = uint64_t{Bits(k.style.size)} * 31 + uint64_t{Bits(k.style.lineSpacing)} * 7 +
                                   static_cast<uint64_t>(k.style.align) * 3 + (k.style.middle ? 1 : 0);
            return h ^ (style + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
        }
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.style}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.style}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.text == y.text && SameStyle(x.style, y.style);
        }
    };
    struct Slot {
        std::unique_ptr<Entry> entry;
        uint64_t atlasVersion = 0;
        int idleFrames = 0;
    };
    std::unordered_map<Key, Slot, Hash, Equal> _slots;
    uint64_t _next = 1;
};

}  // namespace fc::render
