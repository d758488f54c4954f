#pragma once
// A material: a shader name and its named properties. Loaded from content/materials/NAME.json and
// shared by every renderer that references it; a renderer that needs its own look makes its own
// instance (Renderer::GetMaterial), so writing one fruit's colour never paints the others.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MaterialProperties.h"
#include "engine/scene/Asset.h"

namespace fc {

class Material final : public Asset {
    FC_ASSET(Material)
public:
    static constexpr int kDefaultQueue = 2000;
    // Names the renderer and the game agree on.
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    Material();
    explicit Material(std::string shader);

    // A copy of every property, with no content path: the start of an own instance.
    std::unique_ptr<Material> Clone() const;
    // The material this one was copied from (null for assets and materials made in code).
    const Material* Origin() const { return _origin.Get(); }

    void Fields(FieldVisitor& v) override;

    const std::string& Shader() const { return _shader; }
    void SetShader(std::string shader);
    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue);

    // Main colour ("_Color").
    Color GetColor() const { return GetColor(ColorId()); }
    void SetColor(Color c) { SetColor(ColorId(), c); }

    // Named properties. Reading one that was never set gives white, 0 or no texture.
    bool HasColor(int id) const;
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(MaterialPropertyId(name)); }
    void SetColor(int id, Color c);
    void SetColor(std::string_view name, Color c) { SetColor(MaterialPropertyId(name), c); }

    bool HasFloat(int id) const;
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(MaterialPropertyId(name)); }
    void SetFloat(int id, float f);
    void SetFloat(std::string_view name, float f) { SetFloat(MaterialPropertyId(name), f); }

    // Textures by slot; "_MainTex" is the main texture.
    const std::string& GetTexture(int id) const;
    const std::string& GetTexture(std::string_view name) const { return GetTexture(MaterialPropertyId(name)); }
    void SetTexture(int id, std::string path);
    void SetTexture(std::string_view name, std::string path) { SetTexture(MaterialPropertyId(name), std::move(path)); }
    Vec2 GetTextureOffset(int id) const;
    Vec2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(MaterialPropertyId(name)); }
    void SetTextureOffset(int id, Vec2 offset);
    void SetTextureOffset(std::string_view name, Vec2 o) { SetTextureOffset(MaterialPropertyId(name), o); }
    Vec2 GetTextureScale(int id) const;
    void SetTextureScale(int id, Vec2 scale);

    const std::string& MainTexture() const { return GetTexture(MainTextureId()); }
    void SetMainTexture(std::string path) { SetTexture(MainTextureId(), std::move(path)); }
    // Copies into the slot's own text, keeping its storage: switching between pictures during
    // play allocates nothing once the slot has held a path as long.
    void AssignTexture(int id, std::string_view path);
    void AssignMainTexture(std::string_view path) { AssignTexture(MainTextureId(), path); }
    Vec2 MainTextureOffset() const { return GetTextureOffset(MainTextureId()); }
    void SetMainTextureOffset(Vec2 o) { SetTextureOffset(MainTextureId(), o); }
    Vec2 MainTextureScale() const { return GetTextureScale(MainTextureId()); }

    const std::vector<ColorProperty>& Colors() const { return _colors; }
    const std::vector<FloatProperty>& Floats() const { return _floats; }
    const std::vector<TextureProperty>& Textures() const { return _textures; }

    // Goes up with every change, so the window renderer can keep what it built from this.
    uint64_t Version() const { return _version; }

    static int ColorId();
    static int MainTextureId();

private:
    TextureProperty* FindTexture(int id);
    const TextureProperty* FindTexture(int id) const;
    TextureProperty& TextureSlot(int id);

    std::string _shader = "Lit";
    int _renderQueue = kDefaultQueue;
    std::vector<ColorProperty> _colors;
    std::vector<FloatProperty> _floats;
    std::vector<TextureProperty> _textures;
    Ref<Material> _origin;
    uint64_t _version = 1;
};

}  // namespace fc
