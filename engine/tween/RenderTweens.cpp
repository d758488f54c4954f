/*
 * Builds tweens for materials, texts, sprites and canvas groups from pairs of small functions, one
 * reading the current value into floats and one writing floats back. The public functions choose a
 * pair, a property id and the end values, and Make packs these into a plug and asks the tween
 * manager for a linear value tween. The pair later receives the target as a plain Object, so it
 * must fit the type of the target it was created with.
 */
#include "engine/tween/RenderTweens.h"

#include "engine/tween/ValueTweens.h"

namespace fc::tween {

namespace {

// The cast is unchecked; it holds because the material functions below are paired with Material
// targets alone.
Material& M(Object* o) { return *static_cast<Material*>(o); }
// Channel order r, g, b, a is shared by Put, C and the end array in MakeColor; changing one alone
// would swap channels.
void Put(float* out, Color c) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }
Color C(const float* v) { return {v[0], v[1], v[2], v[3]}; }
// Reads back the property id that Make stored in the plug, so one pair of functions serves every
// property name.
int Id(const TweenSlot& s) { return s.plug.Get<int>(); }

void GetMatColor(TweenSlot& s, Object* o, float* out) { Put(out, M(o).GetColor(Id(s))); }
void SetMatColor(TweenSlot& s, Object* o, const float* v) { M(o).SetColor(Id(s), C(v)); }
void GetMatAlpha(TweenSlot& s, Object* o, float* out) { out[0] = M(o).GetColor(Id(s)).a; }
void SetMatAlpha(TweenSlot& s, Object* o, const float* v) {
    // The colour is read again on each write so that only alpha changes, and another tween or
    // script can alter red, green and blue meanwhile.
    Color c = M(o).GetColor(Id(s));
    c.a = v[0];
    M(o).SetColor(Id(s), c);
}
void GetMatFloat(TweenSlot& s, Object* o, float* out) { out[0] = M(o).GetFloat(Id(s)); }
void SetMatFloat(TweenSlot& s, Object* o, const float* v) { M(o).SetFloat(Id(s), v[0]); }
void GetMatOffset(TweenSlot& s, Object* o, float* out) {
    Vec2 p = M(o).GetTextureOffset(Id(s));
    out[0] = p.x, out[1] = p.y;
}
void SetMatOffset(TweenSlot& s, Object* o, const float* v) { M(o).SetTextureOffset(Id(s), {v[0], v[1]}); }

// These templates serve types with a single colour or alpha, so they ignore the slot and its id.
template <class T>
void GetColorOf(TweenSlot&, Object* o, float* out) {
    Put(out, static_cast<T*>(o)->GetColor());
}
template <class T>
void SetColorOf(TweenSlot&, Object* o, const float* v) {
    static_cast<T*>(o)->SetColor(C(v));
}
template <class T>
void GetAlphaOf(TweenSlot&, Object* o, float* out) {
    out[0] = static_cast<T*>(o)->Alpha();
}
template <class T>
void SetAlphaOf(TweenSlot&, Object* o, const float* v) {
    static_cast<T*>(o)->SetAlpha(v[0]);
}

// `n` is the number of floats that `get` fills, `set` reads and `end` holds: 4 for a colour, 2 for
// an offset, 1 for alpha or a plain float. `end` points at a local or parameter of the calling
// function and is valid only during this call.
Tween Make(Object& target, TweenCapture get, TweenWrite set, int id, int n, const float* end, float duration) {
    TweenPlug p;
    p.capture = get;
    p.write = set;
    p.Set(id);
    TweenManager& m = Manager();
    return Tween(&m, m.NewValue(TweenTarget::Of(target), p, ValueMode::Linear, n, end, duration));
}

Tween MakeColor(Object& target, TweenCapture get, TweenWrite set, int id, Color c, float duration) {
    float e[4] = {c.r, c.g, c.b, c.a};
    return Make(target, get, set, id, 4, e, duration);
}

}  // namespace

Tween ColorTo(Material& m, Color c, float duration) {
    return MakeColor(m, GetMatColor, SetMatColor, Material::ColorId(), c, duration);
}
// The name is turned into an id once, here, so the per-step functions do no string lookup.
Tween ColorTo(Material& m, std::string_view property, Color c, float duration) {
    return MakeColor(m, GetMatColor, SetMatColor, MaterialPropertyId(property), c, duration);
}
Tween Fade(Material& m, float alpha, float duration) {
    return Make(m, GetMatAlpha, SetMatAlpha, Material::ColorId(), 1, &alpha, duration);
}
Tween Fade(Material& m, std::string_view property, float alpha, float duration) {
    return Make(m, GetMatAlpha, SetMatAlpha, MaterialPropertyId(property), 1, &alpha, duration);
}
Tween FloatTo(Material& m, std::string_view property, float value, float duration) {
    return Make(m, GetMatFloat, SetMatFloat, MaterialPropertyId(property), 1, &value, duration);
}
Tween OffsetTo(Material& m, Vec2 offset, float duration) {
    float e[2] = {offset.x, offset.y};
    return Make(m, GetMatOffset, SetMatOffset, Material::MainTextureId(), 2, e, duration);
}
Tween OffsetTo(Material& m, std::string_view property, Vec2 offset, float duration) {
    float e[2] = {offset.x, offset.y};
    return Make(m, GetMatOffset, SetMatOffset, MaterialPropertyId(property), 2, e, duration);
}

// The id 0 passed from here on is a filler, as these targets' functions never read it.
Tween ColorTo(Text3D& text, Color c, float duration) {
    return MakeColor(text, GetColorOf<Text3D>, SetColorOf<Text3D>, 0, c, duration);
}
Tween Fade(Text3D& text, float alpha, float duration) {
    return Make(text, GetAlphaOf<Text3D>, SetAlphaOf<Text3D>, 0, 1, &alpha, duration);
}
Tween ColorTo(SpriteRenderer& sprite, Color c, float duration) {
    return MakeColor(sprite, GetColorOf<SpriteRenderer>, SetColorOf<SpriteRenderer>, 0, c, duration);
}
Tween Fade(SpriteRenderer& sprite, float alpha, float duration) {
    return Make(sprite, GetAlphaOf<SpriteRenderer>, SetAlphaOf<SpriteRenderer>, 0, 1, &alpha, duration);
}
Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return Make(group, GetAlphaOf<CanvasGroup>, SetAlphaOf<CanvasGroup>, 0, 1, &alpha, duration);
}

}  // namespace fc::tween
