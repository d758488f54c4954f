#pragma once
// Gathers the draws of every visible render component of the loaded scenes.
//
// Drawables register themselves: a new kind of drawn component needs one function in its own
// render/ source file and no edit here or anywhere central:
//
//     void DrawFruitBody(const FruitBody& body, DrawContext& ctx) {
//         ctx.Add(mesh, 0, ctx.materials.StateOf(material), instance);
//     }
//     FC_REGISTER_DRAWER(FruitBody, DrawFruitBody);
//
// The function is called once per frame for every such component on an active object (the
// collector does not check the component's own visibility: the drawer does). A component whose
// type has no drawer of its own uses the drawer of a registered base type; the match is looked up
// once per type, not per frame. The engine's own drawers (meshes, lines, sprites, 3D texts,
// particles) are in EngineDrawers.cpp and serve as examples.
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "render/MaterialMapping.h"
#include "render/TextMeshCache.h"
#include "render/WorldChangeWatch.h"

namespace fc {
class World;
class Component;
class SceneObject;
}  // namespace fc

namespace fc::render {

class DrawList;

class WorldCollector;

// What a drawer draws with, for one frame.
class DrawContext {
public:
    Renderer& renderer;
    MaterialMapping& materials;
    TextMeshCache& texts;
    const Vec3 eye;
    const uint64_t frame;

    // One draw of `mesh`; `version` changes whenever a generated mesh's vertices change (0 for
    // built-in and loaded meshes).
    void Add(const MeshData* mesh, uint64_t version, const DrawMaterial& m, const DrawInstance& i);
    // Draws straight into the list (many copies of one uploaded mesh, such as particles).
    DrawList& Out() { return _out; }
    // A mesh the drawer rebuilds every frame (line ribbons), owned by the collector and kept
    // while `owner` draws it each frame; pass `frame` as its version.
    MeshData& FrameMesh(const void* owner);

private:
    friend class WorldCollector;
    DrawContext(WorldCollector& collector, DrawList& out, Vec3 eye, uint64_t frame);
    WorldCollector& _collector;
    DrawList& _out;
};

class WorldCollector {
public:
    using DrawFn = void (*)(Component&, DrawContext&);
    using AcceptsFn = bool (*)(const Component&);
    static bool RegisterDrawer(const std::type_info& type, AcceptsFn accepts, DrawFn draw);

    WorldCollector(Renderer& renderer, MaterialMapping& materials) : _renderer(renderer), _materials(materials) {}
    void Collect(World& world, Vec3 eye, DrawList& out);

private:
    friend class DrawContext;
    DrawFn DrawerFor(const Component& c);

    struct Strip {
        MeshData mesh;
        bool used = false;
    };
    // A component with a drawer, in the order of the world's objects and their components.
    struct Drawn {
        SceneObject* object;
        Component* component;
        DrawFn draw;
    };
    void Gather();
    Renderer& _renderer;
    MaterialMapping& _materials;
    TextMeshCache _texts;
    std::unordered_map<const void*, Strip> _strips;
    std::unordered_map<const std::type_info*, DrawFn> _byType;  // null: nothing to draw
    WorldChangeWatch _watch;
    std::vector<Drawn> _drawn;
    uint64_t _frame = 0;
};

}  // namespace fc::render

// In the drawer's .cpp, at namespace scope: `Fn` is `void(const Type&, DrawContext&)` or
// `void(Type&, DrawContext&)`.
#define FC_REGISTER_DRAWER(Type, Fn)                                                                     \
    static const bool fc_drawer_##Type [[maybe_unused]] = ::fc::render::WorldCollector::RegisterDrawer(  \
        typeid(Type), [](const ::fc::Component& c) { return dynamic_cast<const Type*>(&c) != nullptr; }, \
        [](::fc::Component& c, ::fc::render::DrawContext& ctx) { Fn(static_cast<Type&>(c), ctx); })
