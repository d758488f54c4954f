#include "render/MaterialMapping.h"

#include <algorithm>
#include <cctype>

#include "engine/data/ContentRoot.h"
#include "engine/render/Material.h"

namespace fc::render {

ShaderKind ShaderKindFor(const std::string& shaderName) {
    std::string s = shaderName;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    auto has = [&](const char* word) { return s.find(word) != std::string::npos; };
    if (has("liquid")) return ShaderKind::Liquid;
    if (has("water")) return ShaderKind::Water;
    if (has("mask") || has("depth")) return ShaderKind::DepthMask;
    if (has("unlit")) return ShaderKind::Unlit;
    if (has("text")) return ShaderKind::Text;
    if (has("particle") || has("billboard")) return ShaderKind::Billboard;
    return ShaderKind::Lit;
}

MaterialMapping::MaterialMapping(Renderer& renderer, std::string contentRoot)
    : _renderer(renderer),
      _root(std::move(contentRoot)),
      _fill(MaterialPropertyId("_FillAmount")),
      _tint(MaterialPropertyId("_Tint")),
      _wobbleX(MaterialPropertyId("_WobbleX")),
      _wobbleZ(MaterialPropertyId("_WobbleZ")) {}

const Texture* MaterialMapping::Picture(const std::string& path) {
    if (path.empty() || _root.empty()) return nullptr;
    if (auto known = _pictures.find(path); known != _pictures.end()) return known->second;
    std::string error;
    auto file = ContentRoot(_root).Resolve(path, error);
    const Texture* texture = file ? _renderer.TextureFromFile(file->string()) : nullptr;
    _pictures.emplace(path, texture);
    return texture;
}

DrawMaterial MaterialMapping::StateOf(const Material* m) {
    DrawMaterial d;
    if (!m) return d;
    Known& known = _states[m];
    if (known.handle == m->GetHandle() && known.version == m->Version()) return known.state;
    d.shader = ShaderKindFor(m->Shader());
    d.queue = m->RenderQueue();
    d.texture = Picture(m->MainTexture());
    if (d.shader == ShaderKind::Liquid) {
        d.fillAmount = m->GetFloat(_fill);
        d.tint = m->HasColor(_tint) ? m->GetColor(_tint) : Color::White();
        d.wobbleX = m->GetFloat(_wobbleX);
        d.wobbleZ = m->GetFloat(_wobbleZ);
    }
    known = {m->GetHandle(), m->Version(), d};
    return d;
}

void MaterialMapping::Sweep() {
    std::erase_if(_states, [](const auto& entry) { return Object::Resolve(entry.second.handle) == nullptr; });
}

void MaterialMapping::InstanceOf(const Material* m, DrawInstance& instance) const {
    if (!m) return;
    instance.color = m->GetColor();
    Vec2 offset = m->MainTextureOffset(), scale = m->MainTextureScale();
    // The mesh shader computes uv * zw + xy, so the offset goes first and the scale second.
    instance.uvOffsetScale = {offset.x, offset.y, scale.x, scale.y};
}

}  // namespace fc::render
