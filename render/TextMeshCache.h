#pragma once
// Laid-out text meshes kept between frames: a text is laid out again only when its words, style
// or the atlas change, and dropped when it has not been drawn for a while.
#include <memory>
#include <string>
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
    struct Slot {
        std::unique_ptr<Entry> entry;
        uint64_t atlasVersion = 0;
        int idleFrames = 0;
    };
    std::unordered_map<std::string, Slot> _slots;
    uint64_t _next = 1;
};

}  // namespace fc::render
