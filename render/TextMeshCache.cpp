#include "render/TextMeshCache.h"

namespace fc::render {

const TextMeshCache::Entry& TextMeshCache::Get(FontAtlas& font, const std::string& text, const TextStyle& style) {
    auto found = _slots.find(KeyView{text, style});
    if (found == _slots.end()) found = _slots.emplace(Key{text, style}, Slot{}).first;
    Slot& slot = found->second;
    slot.idleFrames = 0;
    if (!slot.entry || slot.atlasVersion != font.Version()) {
        if (!slot.entry) slot.entry = std::make_unique<Entry>();
        slot.entry->mesh = font.Layout(text, style);
        slot.entry->size = font.Measure(text, style);
        slot.entry->version = _next++;
        slot.atlasVersion = font.Version();
    }
    return *slot.entry;
}

void TextMeshCache::Sweep() {
    // The count is raised before the test: the 121st sweep in a row without a Get erases the slot,
    // and references to its entry dangle.
    for (auto it = _slots.begin(); it != _slots.end();)
        it = ++it->second.idleFrames > 120 ? _slots.erase(it) : std::next(it);
}

}  // namespace fc::render
