#pragma once
// From the engine's materials to the renderer's drawing state: the shader by name, the render
// queue, the main texture (loaded from the content root), and the per-copy colour and offset.
#include <string>
#include <unordered_map>

#include "engine/base/Object.h"
#include "render/Renderer.h"

namespace fc {
class Material;
}

namespace fc::render {

// "Liquid…" liquid, "…Water…" water, "…Mask…"/"…Depth…" depth only, "Unlit…" unlit, "Text…" text, "Particle…" and
// "Billboard…" billboards; anything else is lit. Case does not matter.
ShaderKind ShaderKindFor(const std::string& shaderName);

class MaterialMapping {
public:
    MaterialMapping(Renderer& renderer, std::string contentRoot);
    // Null material: plain lit white. Worked out again only when the material changed.
    DrawMaterial StateOf(const Material* m);
    // Forgets what was kept for materials that are gone.
    void Sweep();
    void InstanceOf(const Material* m, DrawInstance& instance) const;
    // A picture under the content root, null when empty, outside the root or unreadable. Each
    // path is resolved once: materials name the same few pictures every frame.
    const Texture* Picture(const std::string& path);

private:
    Renderer& _renderer;
    std::string _root;
    int _fill, _tint, _wobbleX, _wobbleZ;
    std::unordered_map<std::string, const Texture*> _pictures;
    struct Known {
        Handle handle;  // the material it was worked out for (an address may be taken again)
        uint64_t version = 0;
        DrawMaterial state;
    };
    std::unordered_map<const Material*, Known> _states;
};

}  // namespace fc::render
