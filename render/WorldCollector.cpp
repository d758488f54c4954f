#include "render/WorldCollector.h"

#include <algorithm>
#include <string>
#include <typeindex>

#include "engine/scene/World.h"
#include "render/DrawList.h"

namespace fc::render {

namespace {

struct Drawer {
    std::type_index type;
    std::string name;
    WorldCollector::AcceptsFn accepts;
    WorldCollector::DrawFn draw;
};

// A static inside the function is built on first use, so registrations from other files' static
// initialisers work in whatever order they run.
std::vector<Drawer>& Drawers() {
    static std::vector<Drawer> drawers;
    return drawers;
}

}  // namespace

bool WorldCollector::RegisterDrawer(const std::type_info& type, AcceptsFn accepts, DrawFn draw) {
    auto& all = Drawers();
    // Kept by type name, so a base-type match never depends on the order of start-up.
    Drawer d{std::type_index(type), type.name(), accepts, draw};
    all.insert(
        std::upper_bound(all.begin(), all.end(), d, [](const Drawer& a, const Drawer& b) { return a.name < b.name; }),
        d);
    return true;
}

DrawContext::DrawContext(WorldCollector& collector, DrawList& out, Vec3 eye, uint64_t frame)
    : renderer(collector._renderer),
      materials(collector._materials),
      texts(collector._texts),
      eye(eye),
      frame(frame),
      _collector(collector),
      _out(out) {}

void DrawContext::Add(const MeshData* mesh, uint64_t version, const DrawMaterial& m, const DrawInstance& i) {
    _out.Add(renderer.Meshes().Get(mesh, version), m, i);
}

MeshData& DrawContext::FrameMesh(const void* owner) {
    // Other owners' insertions do not move the mesh, so the reference holds until the sweep at the
    // end of a Collect in which this owner did not ask for it.
    auto& strip = _collector._strips[owner];
    strip.used = true;
    return strip.mesh;
}

WorldCollector::DrawFn WorldCollector::DrawerFor(const Component& c) {
    const std::type_info* type = &typeid(c);
    auto it = _byType.find(type);
    if (it != _byType.end()) return it->second;
    DrawFn found = nullptr;
    // An exact type match wins over a base type; if a type was registered twice, the later one is
    // used.
    for (const Drawer& d : Drawers())
        if (d.type == std::type_index(*type)) found = d.draw;
    if (!found)
        for (const Drawer& d : Drawers())
            if (d.accepts(c)) {
                // The first accepting drawer in type-name order is taken, not the most derived:
                // with both a base and its parent registered, the names decide.
                found = d.draw;
                break;
            }
    // A null result is remembered too, so a drawer registered after a type's first lookup is not
    // noticed by this collector.
    _byType.emplace(type, found);
    return found;
}

void WorldCollector::Gather() {
    _drawn.clear();
    for (Scene* scene : _watch.Scenes())
        for (const auto& object : scene->AllObjects())
            for (const auto& c : object->Components())
                if (DrawFn draw = DrawerFor(*c)) _drawn.push_back({object.get(), c.get(), draw});
}

void WorldCollector::Collect(World& world, Vec3 eye, DrawList& out) {
    ++_frame;
    if (_watch.Changed(world)) Gather();
    for (auto& [key, strip] : _strips) strip.used = false;
    DrawContext ctx(*this, out, eye, _frame);
    for (const Drawn& d : _drawn)
        if (d.object->ActiveInHierarchy() && !d.object->IsDestroyPending() && !d.component->IsDestroyPending())
            d.draw(*d.component, ctx);
    for (auto it = _strips.begin(); it != _strips.end();) it = it->second.used ? std::next(it) : _strips.erase(it);
    _texts.Sweep();
}

}  // namespace fc::render
