// The properties panel: the selected object's name, tag, layer and active flag, then each component
// with every saved field by the field reflection (enumerations as drop-downs in their colour
// hints, colours as pickers, ranges from the hints as sliders, references as pickers over the
// scene's objects and the content's files, settings assets opened in place), its authoring
// commands as buttons (the track generator's pad, locked ones greyed out) and its run-time state.
#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "app/editor/EditorUi.h"
#include "editor/ObjectPaths.h"
#include "editor/SceneReferences.h"
#include "engine/data/ContentDatabase.h"
#include "engine/scene/Asset.h"
#include "engine/scene/EditorCommands.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace fc::editor {

namespace {
// Shows the selected object in a window down the right side and turns edits of its fields into
// calls on the document. Properties draws the header and one ComponentSection per component; a
// section reflects its component into PropertyField values and gives them to FieldWidget, which
// recurses into lists and structs and passes references to ReferencePicker. Widgets do not write
// to the object: they build a JSON value and call the commit or resize callback they were given,
// so the same code also serves settings assets through AssetSection. Edits still in progress wait
// in _pending, keyed by owner and field path, and are shown from there. Callbacks given to Later
// hold a Ref and test it before use.
ImVec4 ToIm(Color c) { return {c.r, c.g, c.b, c.a}; }

// Anything missing or not a number reads as 0, so a null value or a short array is accepted: for
// [1, 2], index 2 gives 0. The size is tested before the element is read, because reading past the
// end of a const array is undefined.
float F(const Json& j, size_t i) { return j.is_array() && i < j.size() && j[i].is_number() ? j[i].get<float>() : 0; }

// Takes the first n values only, so a four-element buffer with n = 2 becomes [x, y].
Json Floats(const float* f, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(f[i]);
    return a;
}

// A little square in the enumeration value's colour hint.
void Swatch(Color c) {
    ImGui::ColorButton("##hint", ToIm(c), ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoDragDrop, {14, 14});
    // Leaves the cursor on this row, so the widget drawn next stands to the right of the square.
    ImGui::SameLine();
}
}  // namespace

void EditorUi::Properties(float width, float height) {
    // The column is anchored to the right edge: a window 1280 wide with a column of 320 puts it at
    // x = 960.
    ImGui::SetNextWindowPos({width - _layout.right, _layout.toolbar});
    ImGui::SetNextWindowSize({_layout.right, height - _layout.toolbar - _layout.status});
    ImGui::Begin("Properties", nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    SceneObject* o = _doc.Selected();
    if (!o) {
        ImGui::TextDisabled("Select an object in the hierarchy or the viewport.");
        // Begin has to be matched by End on this early way out too.
        ImGui::End();
        return;
    }
    ObjectHeader(*o);
    std::vector<Component*> components;
    // The components are gathered before any is drawn, leaving out those already marked for
    // destruction. The position in this list becomes the section's id.
    for (const auto& c : o->Components())
        if (!c->IsDestroyPending()) components.push_back(c.get());
    Ref<SceneObject> still(o);
    for (size_t i = 0; i < components.size(); ++i) ComponentSection(*components[i], static_cast<int>(i));
    if (still) {
        ImGui::Separator();
        if (ImGui::Button("Add component")) ImGui::OpenPopup("add");
        if (ImGui::BeginPopup("add")) {
            // Static, so the typed text lasts from frame to frame; it is also still there when the
            // popup is opened again.
            static char filter[64] = {};
            ImGui::InputTextWithHint("##f", "filter", filter, sizeof filter);
            for (const std::string& type : TypeRegistry::ComponentNames()) {
                // Transform is not offered. The filter is a case-sensitive substring match:
                // "Spline" keeps SplineComponent, "spline" drops it.
                if (type == "Transform" || (filter[0] && type.find(filter) == std::string::npos)) continue;
                if (ImGui::Selectable(type.c_str()))
                    Later([this, still, type] {
                        if (still) Report(_doc.AddComponent(*still.Get(), type), "Added " + type);
                    });
            }
            ImGui::EndPopup();
        }
    }
    ImGui::End();
}

void EditorUi::ObjectHeader(SceneObject& o) {
    Ref<SceneObject> ref(&o);
    // The checkbox flips this local copy, and the object itself changes only when the callback
    // calls SetActive.
    bool active = o.ActiveSelf();
    if (ImGui::Checkbox("##active", &active))
        Later([this, ref, active] {
            if (ref) Report(_doc.SetActive(*ref.Get(), active), active ? "Activated" : "Deactivated");
        });
    ImGui::SameLine();
    char name[256];
    // The buffer is refilled from the object on each frame; while the field is being edited ImGui
    // works on its own copy, so typing is not lost. Only Enter with a non-empty text renames.
    std::snprintf(name, sizeof name, "%s", o.Name().c_str());
    ImGui::SetNextItemWidth(-1);
    if (ImGui::InputText("##objname", name, sizeof name, ImGuiInputTextFlags_EnterReturnsTrue) && name[0]) {
        std::string newName = name;
        Later([this, ref, newName] {
            if (ref) Report(_doc.Rename(*ref.Get(), newName), "Renamed");
        });
    }
    ImGui::TextDisabled("%s", PathOf(o).c_str());
}

void EditorUi::ComponentSection(Component& c, int index) {
    // The index keeps the ids apart when an object has two components of one type.
    ImGui::PushID(index);
    // Held as a string of its own because the removal message is put together after the component
    // has been removed.
    std::string title = c.TypeName();
    bool open = ImGui::CollapsingHeader((title + "##c").c_str(), ImGuiTreeNodeFlags_DefaultOpen);
    if (ImGui::BeginPopupContextItem("component")) {
        // The address comparison recognises the object's own transform, which gets no remove
        // entry.
        if (&c != &c.GetSceneObject().GetTransform() && ImGui::MenuItem("Remove component")) {
            Ref<Component> gone(&c);
            Later([this, gone, title] {
                if (gone) Report(_doc.RemoveComponent(*gone.Get()), "Removed " + title);
            });
        }
        ImGui::EndPopup();
    }
    if (open) {
        Ref<Component> ref(&c);
        std::vector<PropertyField> fields = PropertyFields(c);
        auto commit = [this, ref](const PropertyField& f, const Json& value) {
            // The path is copied because the field is only a reference into a list that ends with
            // this section, while the callback may run after that.
            std::string path = f.path;
            Later([this, ref, path, value] {
                if (ref) Report(_doc.SetField(*ref.Get(), path, value), "");
            });
        };
        auto resize = [this, ref](const PropertyField& f, size_t n) {
            std::string path = f.path;
            Later([this, ref, path, n] {
                if (ref) Report(_doc.ResizeList(*ref.Get(), path, n), "");
            });
        };
        // The tool's buttons first: the pad is what a designer comes to the track for.
        Commands(c);
        for (const PropertyField& f : fields) FieldWidget(f, title, commit, resize);
        // The reference is tested once more before the component is read for its run-time values,
        // which are plain text and cannot be edited.
        if (ref) {
            std::vector<PropertyField> runtime = RuntimePropertyFields(*ref.Get());
            if (!runtime.empty() && ImGui::TreeNode("Run-time state")) {
                for (const PropertyField& f : runtime)
                    ImGui::TextDisabled("%s: %s", f.name.c_str(), f.value.dump().c_str());
                ImGui::TreePop();
            }
        }
    }
    ImGui::PopID();
}

void EditorUi::Commands(Component& c) {
    std::vector<std::string> names = EditorCommands::NamesFor(c);
    if (names.empty()) return;
    Ref<Component> ref(&c);
    auto button = [&](const std::string& name, ImVec2 size) {
        bool locked = EditorCommands::IsLocked(c, name);
        ImGui::BeginDisabled(locked);
        bool pressed = ImGui::Button(name.c_str(), size);
        ImGui::EndDisabled();
        // ImGui reports no hover on a disabled item unless this flag is given, so without it a
        // locked button would show no explanation.
        if (locked && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
            ImGui::SetTooltip("Locked: it does not follow on from the track's present direction");
        Remember(std::string(c.TypeName()) + "." + name);
        if (pressed)
            Later([this, ref, name] {
                if (ref) Report(_doc.RunCommand(*ref.Get(), name), "Ran " + name);
            });
    };
    ImGui::TextDisabled("Commands");
    std::vector<std::string> rest = names;
    if (const EditorCommands::Pad* pad = EditorCommands::PadFor(c)) {
        // 8 pixels are set aside for the gaps: 308 available pixels and 3 columns give buttons 100
        // wide. The column count must not be zero, as it divides here and in the row test below.
        float w = (ImGui::GetContentRegionAvail().x - 8) / static_cast<float>(pad->columns);
        for (size_t i = 0; i < pad->names.size(); ++i) {
            // With 3 columns, buttons 1 and 2 join the row of button 0, and button 3 starts the
            // next row.
            if (i % static_cast<size_t>(pad->columns) != 0) ImGui::SameLine();
            button(pad->names[i], {w, 30});
            // Each name on the pad is taken out of the remainder, so the loop below draws only the
            // commands that have no place on it.
            rest.erase(std::remove(rest.begin(), rest.end(), pad->names[i]), rest.end());
        }
    }
    for (const std::string& name : rest) button(name, {-1, 0});
    ImGui::Spacing();
}

void EditorUi::FieldWidget(const PropertyField& f, const std::string& owner,
                           const std::function<void(const PropertyField&, const Json&)>& commit,
                           const std::function<void(const PropertyField&, size_t)>& resize) {
    // For example "SplineComponent.points". The same key finds the held edit in _pending and is
    // passed to Remember at the end.
    std::string id = owner + "." + f.path;
    ImGui::PushID(f.path.c_str());
    // What the widget shows: the held edit while it lasts, else the field itself.
    Json shown = f.value;
    if (auto it = _pending.find(id); it != _pending.end()) shown = it->second.value;
    // A held value replaces the waiting entry and is not committed here: a slider dragged from 1
    // over 3 to 5 stores 3, then 5. The entry keeps its own copies of the callback and the field,
    // since this frame's field list will be gone by the time it is used. A finished value drops
    // the waiting entry first, so the old edit can no longer be shown or applied over it.
    auto changed = [&](const Json& value, bool held) {
        if (held) {
            _pending[id] = {[commit, f](const Json& v) { commit(f, v); }, value};
        } else {
            _pending.erase(id);
            commit(f, value);
        }
    };
    const char* label = f.name.c_str();
    // Leaves a little under half the row for the label, which ImGui draws to the right of the
    // widget: 300 pixels give a widget of 156.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.52f);
    switch (f.kind) {
        case PropertyField::Bool: {
            bool v = shown.is_boolean() && shown.get<bool>();
            if (ImGui::Checkbox(label, &v)) changed(v, false);
            break;
        }
        case PropertyField::Int: {
            int v = shown.is_number() ? shown.get<int>() : 0;
            // The hint's bounds lose their fraction in the cast, so a range of 0.5 to 3.9 becomes
            // a slider from 0 to 3.
            bool edited = f.hints.HasRange() ? ImGui::SliderInt(label, &v, static_cast<int>(f.hints.min),
                                                                static_cast<int>(f.hints.max))
                                             : ImGui::InputInt(label, &v);
            // A change made while the widget is still active, as during a drag, is held; otherwise
            // it is committed at once.
            if (edited) changed(v, ImGui::IsItemActive());
            break;
        }
        case PropertyField::Float: {
            float v = shown.is_number() ? shown.get<float>() : 0;
            // Without a range the field is dragged freely, as equal bounds of 0 mean no limit to
            // ImGui, and a step that is not positive falls back to 0.1 per pixel.
            bool edited = f.hints.HasRange()
                              ? ImGui::SliderFloat(label, &v, f.hints.min, f.hints.max, "%.3g")
                              : ImGui::DragFloat(label, &v, f.hints.step > 0 ? f.hints.step : 0.1f, 0, 0, "%.4g");
            if (edited) changed(v, ImGui::IsItemActive());
            break;
        }
        case PropertyField::Text: {
            char buf[1024];
            // The temporary string lives until the call ends, so its characters can be copied
            // here. The buffer takes up to 1023 bytes and the terminator.
            std::snprintf(buf, sizeof buf, "%s", shown.is_string() ? shown.get<std::string>().c_str() : "");
            bool edited = f.hints.multiline ? ImGui::InputTextMultiline(label, buf, sizeof buf, {0, 60})
                                            : ImGui::InputText(label, buf, sizeof buf);
            // Typing is held regardless of the item's state, so a keystroke updates the waiting
            // entry and does not become an edit of its own.
            if (edited) changed(std::string(buf), true);
            break;
        }
        case PropertyField::Vec2:
        case PropertyField::Vec3:
        case PropertyField::Vec4:
        case PropertyField::Rotation: {
            // A rotation is edited as three numbers and moves by 1 per pixel, where the vectors
            // move by 0.1. The buffer has four slots in any case, but only n of them are shown and
            // written back.
            int n = f.kind == PropertyField::Vec2 ? 2 : f.kind == PropertyField::Vec4 ? 4 : 3;
            float v[4] = {F(shown, 0), F(shown, 1), F(shown, 2), F(shown, 3)};
            if (ImGui::DragScalarN(label, ImGuiDataType_Float, v, n, f.kind == PropertyField::Rotation ? 1.0f : 0.1f,
                                   nullptr, nullptr, "%.3g"))
                changed(Floats(v, n), ImGui::IsItemActive());
            break;
        }
        case PropertyField::Colour: {
            // A missing alpha counts as opaque. An array of three is edited and returned as three,
            // so the edit does not add an alpha to a colour that had none.
            float v[4] = {F(shown, 0), F(shown, 1), F(shown, 2), shown.size() > 3 ? F(shown, 3) : 1.0f};
            // Shown as 0-255 channels, which fit the panel's width four to a row.
            bool edited = shown.size() == 3 ? ImGui::ColorEdit3(label, v)
                                            : ImGui::ColorEdit4(label, v, ImGuiColorEditFlags_AlphaBar);
            if (edited) changed(Floats(v, static_cast<int>(shown.size() == 3 ? 3 : 4)), true);
            break;
        }
        case PropertyField::Enum: {
            int v = shown.is_number() ? shown.get<int>() : 0;
            // Stays "?" when the stored number matches no entry, so an unknown value can be seen
            // and is kept until another is picked.
            const char* current = "?";
            for (const EnumEntry& e : f.entries)
                if (e.value == v) current = e.name;
            if (f.hints.enumColour) Swatch(f.hints.enumColour(v));
            // Set again because a swatch is an item of its own and uses up part of the row, so the
            // width is taken from what is left.
            ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.52f);
            if (ImGui::BeginCombo(label, current)) {
                for (const EnumEntry& e : f.entries) {
                    if (f.hints.enumColour) Swatch(f.hints.enumColour(e.value));
                    if (ImGui::Selectable(e.name, e.value == v)) changed(e.value, false);
                }
                ImGui::EndCombo();
            }
            break;
        }
        case PropertyField::Reference: ReferencePicker(f, id, commit); break;
        case PropertyField::Layer: {
            int v = shown.is_number() ? shown.get<int>() : 0;
            std::string name = Layers::LayerToName(v);
            // A layer without a name is shown by its number.
            if (name.empty()) name = std::to_string(v);
            if (ImGui::BeginCombo(label, name.c_str())) {
                const auto& names = Layers::Names();
                // The index is the layer number, so unnamed layers are passed over in the list but
                // still counted.
                for (size_t i = 0; i < names.size(); ++i)
                    if (!names[i].empty() && ImGui::Selectable(names[i].c_str(), static_cast<int>(i) == v))
                        changed(static_cast<int>(i), false);
                ImGui::EndCombo();
            }
            break;
        }
        case PropertyField::LayerMask: {
            int bits = shown.is_number() ? shown.get<int>() : 0;
            std::string text;
            const auto& names = Layers::Names();
            // An int has 32 bits, so names beyond that have no bit to test. A mask of 5 has bits 0
            // and 2 set and lists those two layers.
            for (size_t i = 0; i < names.size() && i < 32; ++i)
                if ((bits >> i) & 1)
                    text += (text.empty() ? "" : ", ") + (names[i].empty() ? std::to_string(i) : names[i]);
            if (ImGui::BeginCombo(label, text.empty() ? "Nothing" : text.c_str())) {
                for (size_t i = 0; i < names.size() && i < 32; ++i) {
                    if (names[i].empty()) continue;
                    bool on = (bits >> i) & 1;
                    // Changes one bit and leaves the rest, including set bits of unnamed layers
                    // that have no checkbox. From a mask of 5, ticking layer 3 gives 13 and
                    // clearing layer 0 gives 4.
                    if (ImGui::Checkbox(names[i].c_str(), &on))
                        changed(on ? (bits | (1 << i)) : (bits & ~(1 << i)), false);
                }
                ImGui::EndCombo();
            }
            break;
        }
        case PropertyField::List: {
            // The id is the fixed "##list" and not the visible text, so the node stays open when
            // the count in its label changes.
            bool open = ImGui::TreeNode("##list", "%s (%zu)", label, f.children.size());
            ImGui::SameLine();
            if (ImGui::SmallButton("+")) resize(f, f.children.size() + 1);
            ImGui::SameLine();
            // The button is left out for an empty list, because the unsigned size less one would
            // wrap round to a huge number.
            if (!f.children.empty() && ImGui::SmallButton("-")) resize(f, f.children.size() - 1);
            if (open) {
                // Children go through the same owner and callbacks, and their own path tells the
                // document which element or member is meant.
                for (const PropertyField& child : f.children) FieldWidget(child, owner, commit, resize);
                ImGui::TreePop();
            }
            break;
        }
        case PropertyField::Struct:
            if (ImGui::TreeNode("##struct", "%s", label)) {
                for (const PropertyField& child : f.children) FieldWidget(child, owner, commit, resize);
                ImGui::TreePop();
            }
            break;
    }
    Remember(id);
    ImGui::PopID();
}

void EditorUi::ReferencePicker(const PropertyField& f, const std::string& id,
                               const std::function<void(const PropertyField&, const Json&)>& commit) {
    // Reads the field itself and not a held edit, since a pick here is committed directly and does
    // not pass through _pending.
    std::string current = f.value.is_string() ? f.value.get<std::string>() : "None";
    if (ImGui::BeginCombo(f.name.c_str(), current.c_str(), ImGuiComboFlags_HeightLarge)) {
        static char filter[128] = {};
        // The filter is one static buffer for all reference pickers, so it is cleared as a list
        // opens and does not carry over from another field.
        if (ImGui::IsWindowAppearing()) filter[0] = 0;
        ImGui::InputTextWithHint("##filter", "filter", filter, sizeof filter);
        // A null JSON value is what clears the reference.
        if (ImGui::Selectable("None", f.target == nullptr)) commit(f, Json());
        Scene* scene = _doc.GetScene();
        // The scene's objects that fit the field (a component field offers the objects that carry one).
        for (const auto& o : scene->AllObjects()) {
            if (!ReferenceFits(f, o.get())) continue;
            std::string path = PathOf(*o);
            if (filter[0] && path.find(filter) == std::string::npos) continue;
            // The field's target may be a component while the list shows objects, so the object is
            // first adapted to what the field would hold and then compared. What is committed is
            // the object's path.
            if (ImGui::Selectable(path.c_str(), f.adapt(o.get()) == f.target)) commit(f, path);
        }
        // Filled on first use and kept while it is not empty; the hierarchy's template menu uses
        // the same list.
        if (_contentPaths.empty()) _contentPaths = ContentReferencePaths(_doc.Content());
        ImGui::Separator();
        for (const std::string& p : _contentPaths) {
            // The text filter comes before the fit test, so entries it rules out are not loaded.
            if (filter[0] && p.find(filter) == std::string::npos) continue;
            // Loaded only to see whether it fits; each is loaded once.
            if (!ReferenceFits(f, LoadContentReference(_doc.Content(), p))) continue;
            if (ImGui::Selectable(p.c_str(), current == p)) commit(f, p);
        }
        ImGui::EndCombo();
    }
    // A settings asset is edited right here.
    if (auto* asset = dynamic_cast<Asset*>(f.target)) AssetSection(*asset, id);
}

// Closes a circle: fields drawn here may be references to further assets, which open their own
// section inside this one. Fields are reflected only when the node is open, so the nesting goes no
// deeper than the user has unfolded.
void EditorUi::AssetSection(Asset& asset, const std::string& id) {
    ImGui::Indent();
    if (ImGui::TreeNode(("##asset" + id).c_str(), "%s (%s)", asset.Path().c_str(), asset.TypeName())) {
        Ref<Asset> ref(&asset);
        std::vector<PropertyField> fields = PropertyFields(asset);
        auto commit = [this, ref](const PropertyField& f, const Json& value) {
            std::string path = f.path;
            Later([this, ref, path, value] {
                if (ref) Report(_doc.SetAssetField(*ref.Get(), path, value), "");
            });
        };
        auto resize = [this, ref](const PropertyField& f, size_t n) {
            std::string path = f.path;
            Later([this, ref, path, n] {
                if (ref) Report(_doc.ResizeAssetList(*ref.Get(), path, n), "");
            });
        };
        // The asset's path is the owner here, so a held edit is keyed by the asset and not by the
        // component that refers to it.
        for (const PropertyField& f : fields) FieldWidget(f, asset.Path(), commit, resize);
        ImGui::TreePop();
    }
    // Stands outside the test because the indent was made whether or not the node is open.
    ImGui::Unindent();
}

}  // namespace fc::editor
