#pragma once
// Small helpers for the finale's tests: editing saved fields from JSON, liquids on demand.
#include <nlohmann/json.hpp>

#include "engine/data/JsonFields.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/finale/Liquid.h"
#include "support/TestWorld.h"

namespace finale_test {

using Json = nlohmann::json;

inline void Edit(fc::Component& c, const Json& fields) {
    fc::DataErrors errors("edit");
    fc::RefCodec codec;
    fc::JsonFieldReader reader(fields, "", errors, codec);
    c.Fields(reader);
}
inline void EditAsset(fc::Asset& a, const Json& fields) {
    fc::DataErrors errors("edit");
    fc::RefCodec codec;
    fc::JsonFieldReader reader(fields, "", errors, codec);
    a.Fields(reader);
}

// Points a saved reference field at `target`, as a scene file would.
inline void Wire(fc::Component& c, const char* field, fc::Object* target) {
    fc::DataErrors errors("wire");
    fc::RefCodec codec;
    codec.read = [target](const Json&, std::string&) { return target; };
    const Json fields{{field, 0}};
    fc::JsonFieldReader reader(fields, "", errors, codec);
    c.Fields(reader);
}

// A liquid mesh (with its level, tint and wobble) under `parent`.
inline Finale::Liquid* AddLiquid(fc::World& world, fc::Transform* parent) {
    fc::SceneObject* o = world.CreateObject("Liquid", parent);
    auto* r = o->AddComponent<fc::MeshRenderer>();
    r->SetMeshName("cylinder");
    return o->AddComponent<Finale::Liquid>();
}

inline float FillLevel(Finale::Liquid& l) { return l.GetFillAmount()->Current(); }
inline fc::Color Tint(Finale::Liquid& l) { return l.GetFillColor()->Current(); }

}  // namespace finale_test
