/*
 * Stores a material's colours, floats and textures as small lists searched by property id. Setters
 * update the entry or append one, then raise the version, which tells a reader holding built data
 * that it is stale. Getters fall back to a default when the entry is absent. Fields splits the
 * main colour and main texture from the lists for saving and joins them again after reading.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_ASSET(Material);

namespace {
// GetTexture returns a reference, so the fallback has to outlive the call.
const std::string kNoTexture;

template <class P>
P* FindById(std::vector<P>& list, int id) {
    for (P& p : list)
        if (p.id == id) return &p;
    return nullptr;
}
template <class P>
const P* FindById(const std::vector<P>& list, int id) {
    for (const P& p : list)
        if (p.id == id) return &p;
    return nullptr;
}
}  // namespace

int Material::ColorId() {
    // The name is looked up once; later calls skip the table and its lock.
    static const int id = MaterialPropertyId(kColor);
    return id;
}
int Material::MainTextureId() {
    static const int id = MaterialPropertyId(kMainTexture);
    return id;
}

Material::Material() { _colors.push_back({ColorId(), Color::White()}); }
Material::Material(std::string shader) : Material() { _shader = std::move(shader); }

// The version is not copied: the clone counts its own changes from the start. A clone of a clone
// has the middle one as its origin, not the first.
std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>(_shader);
    m->_renderQueue = _renderQueue;
    m->_colors = _colors;
    m->_floats = _floats;
    m->_textures = _textures;
    m->_origin = Ref<Material>(const_cast<Material*>(this));
    return m;
}

void Material::Fields(FieldVisitor& v) {
    v.Field("shader", _shader);
    v.Field("renderQueue", _renderQueue);
    // The main colour and main texture have keys of their own; the lists hold the rest.
    Color main = GetColor();
    v.Field("color", main);
    TextureProperty mainTex;
    if (const TextureProperty* t = FindTexture(MainTextureId())) mainTex = *t;
    v.Field("mainTexture", mainTex.path);
    v.Field("mainTextureOffset", mainTex.offset);
    v.Field("mainTextureScale", mainTex.scale);
    // Works on copies without the main entry, so that colour is not saved twice.
    std::vector<ColorProperty> colors;
    for (const ColorProperty& c : _colors)
        if (c.id != ColorId()) colors.push_back(c);
    v.Field("colors", colors);
    v.Field("floats", _floats);
    std::vector<TextureProperty> textures;
    for (const TextureProperty& t : _textures)
        if (t.id != MainTextureId()) textures.push_back(t);
    v.Field("textures", textures);
    if (!v.IsReading()) return;
    // From here the read values replace the old ones. Starting again from the main colour alone
    // drops colours the data no longer names.
    _colors.assign(1, {ColorId(), main});
    // Going through SetColor merges duplicates, the last one winning. Id 0 means the entry had no
    // name.
    for (const ColorProperty& c : colors)
        if (c.id != 0) SetColor(c.id, c.value);
    // Floats were read straight into the member, so nameless ones are removed in place.
    std::erase_if(_floats, [](const FloatProperty& f) { return f.id == 0; });
    _textures.clear();
    mainTex.id = MainTextureId();
    // A main texture with nothing but default values gets no slot.
    if (!mainTex.path.empty() || mainTex.offset != Vec2{0, 0} || mainTex.scale != Vec2{1, 1})
        _textures.push_back(mainTex);
    for (const TextureProperty& t : textures)
        if (t.id != 0) TextureSlot(t.id) = t;
    // Raised even if no list entry did so, since the shader, queue or floats may have changed.
    ++_version;
}

void Material::SetShader(std::string shader) {
    _shader = std::move(shader);
    ++_version;
}
void Material::SetRenderQueue(int queue) {
    _renderQueue = queue;
    ++_version;
}

bool Material::HasColor(int id) const { return FindById(_colors, id) != nullptr; }
Color Material::GetColor(int id) const {
    const ColorProperty* p = FindById(_colors, id);
    return p ? p->value : Color::White();
}
// Ids of zero or below name no property and are ignored. Writing the value already held still
// raises the version.
void Material::SetColor(int id, Color c) {
    if (id <= 0) return;
    if (ColorProperty* p = FindById(_colors, id))
        p->value = c;
    else
        _colors.push_back({id, c});
    ++_version;
}

bool Material::HasFloat(int id) const { return FindById(_floats, id) != nullptr; }
float Material::GetFloat(int id) const {
    const FloatProperty* p = FindById(_floats, id);
    return p ? p->value : 0.0f;
}
void Material::SetFloat(int id, float f) {
    if (id <= 0) return;
    if (FloatProperty* p = FindById(_floats, id))
        p->value = f;
    else
        _floats.push_back({id, f});
    ++_version;
}

TextureProperty* Material::FindTexture(int id) { return FindById(_textures, id); }
const TextureProperty* Material::FindTexture(int id) const { return FindById(_textures, id); }
// Finds or adds the slot, so an offset or scale can be set before any path. The reference lasts
// only until _textures grows, and the caller raises the version.
TextureProperty& Material::TextureSlot(int id) {
    if (TextureProperty* t = FindTexture(id)) return *t;
    TextureProperty t;
    t.id = id;
    _textures.push_back(t);
    return _textures.back();
}

const std::string& Material::GetTexture(int id) const {
    const TextureProperty* t = FindTexture(id);
    return t ? t->path : kNoTexture;
}
void Material::SetTexture(int id, std::string path) {
    if (id <= 0) return;
    TextureSlot(id).path = std::move(path);
    ++_version;
}
void Material::AssignTexture(int id, std::string_view path) {
    if (id <= 0) return;
    TextureSlot(id).path.assign(path);
    ++_version;
}
Vec2 Material::GetTextureOffset(int id) const {
    const TextureProperty* t = FindTexture(id);
    return t ? t->offset : Vec2{0, 0};
}
void Material::SetTextureOffset(int id, Vec2 offset) {
    if (id <= 0) return;
    TextureSlot(id).offset = offset;
    ++_version;
}
Vec2 Material::GetTextureScale(int id) const {
    const TextureProperty* t = FindTexture(id);
    return t ? t->scale : Vec2{1, 1};
}
void Material::SetTextureScale(int id, Vec2 scale) {
    if (id <= 0) return;
    TextureSlot(id).scale = scale;
    ++_version;
}

}  // namespace fc
