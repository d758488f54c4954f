// The hierarchy panel: the edited scene's objects as a tree; click to select, double-click to
// rename, drag onto another object to put it below (onto the panel's empty space: to the root),
// and a menu to create an empty object or a template's copy, duplicate and delete.
#include <imgui.h>

#include <algorithm>

#include "app/editor/EditorUi.h"
#include "editor/ObjectPaths.h"
#include "editor/SceneReferences.h"
#include "engine/data/ContentDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace fc::editor {

namespace {
// Draws the edited scene's object tree in a window down the left side and turns clicks, drops and
// menu picks into calls on the document. Hierarchy opens the window and walks the root objects,
// HierarchyNode draws one object and recurses into its children, and HierarchyMenu serves both the
// create button and an object's context menu. Selection is applied at once, while edits to the
// scene go to Later as callbacks, and those acting on an existing object look it up or test it
// again before touching it. A rename in progress is kept in two members: _renaming has the
// object's path and _nameBuffer the text being typed.
constexpr const char* kDragType = "FC_OBJECT";
}

void EditorUi::Hierarchy(float height) {
    // Placed anew on each frame, so the panel follows the window size: with a height of 720, a
    // toolbar of 40 and a status bar of 20 it is 660 high.
    ImGui::SetNextWindowPos({0, _layout.toolbar});
    ImGui::SetNextWindowSize({_layout.left, height - _layout.toolbar - _layout.status});
    ImGui::Begin("Hierarchy", nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    if (ImGui::Button("+ Create")) ImGui::OpenPopup("create");
    Remember("hierarchy.Create");
    // The popup is found by the id "create" within the current window, so this call has to stay
    // between this window's Begin and End, at the same id level as OpenPopup.
    HierarchyMenu(nullptr);
    ImGui::Separator();
    Scene* scene = _doc.GetScene();
    if (scene) {
        std::vector<SceneObject*> roots = scene->RootObjects();
        for (SceneObject* r : roots) HierarchyNode(*r);
    }
    // Dropped on the empty space below the tree: to the root.
    ImGui::Dummy(ImVec2(ImGui::GetContentRegionAvail().x, std::max(40.0f, ImGui::GetContentRegionAvail().y)));
    // The target attaches to the Dummy just submitted, which is at least 40 pixels high, so a tree
    // that fills the panel still leaves a place to drop.
    if (ImGui::BeginDragDropTarget()) {
        if (const ImGuiPayload* p = ImGui::AcceptDragDropPayload(kDragType)) {
            // The payload memory belongs to ImGui, so the handle is copied out here and resolved
            // only when the callback runs.
            Handle h = *static_cast<const Handle*>(p->Data);
            Later([this, h] {
                if (auto* o = dynamic_cast<SceneObject*>(Object::Resolve(h)))
                    Report(_doc.Reparent(*o, nullptr), "Moved " + o->Name() + " to the root");
            });
        }
        ImGui::EndDragDropTarget();
    }
    ImGui::End();
}

void EditorUi::HierarchyNode(SceneObject& o) {
    Transform& t = o.GetTransform();
    bool selected = _doc.Selected() == &o;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (selected) flags |= ImGuiTreeNodeFlags_Selected;
    // A leaf has no arrow but still reports itself open, so the recursion below loops over no
    // children and TreePop stays matched.
    if (t.ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    // Keep the selection's ancestors open, so a click in the viewport shows where it is.
    if (SceneObject* sel = _doc.Selected(); sel && sel != &o && sel->GetTransform().IsChildOf(t))
        ImGui::SetNextItemOpen(true, ImGuiCond_Always);
    // The address as id keeps siblings with equal names apart.
    ImGui::PushID(&o);
    // The pop further down tests this condition a second time, so nothing in between may change
    // the active state, or the style stack loses its balance.
    if (!o.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    bool open;
    if (_renaming == PathOf(o)) {
        open = ImGui::TreeNodeEx("##renaming", flags | ImGuiTreeNodeFlags_AllowItemOverlap, "%s", "");
        ImGui::SameLine();
        ImGui::SetKeyboardFocusHere();
        if (ImGui::InputText("##name", _nameBuffer, sizeof _nameBuffer,
                             ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll)) {
            Ref<SceneObject> ref(&o);
            // The text is copied because _nameBuffer is shared and can be refilled before the
            // callback runs.
            std::string name = _nameBuffer;
            Later([this, ref, name] {
                if (ref) Report(_doc.Rename(*ref.Get(), name), "Renamed");
            });
            _renaming.clear();
        } else if (ImGui::IsItemDeactivated()) {
            // Leaving the field without Enter ends the rename and keeps the old name.
            _renaming.clear();
        }
    } else {
        open = ImGui::TreeNodeEx("##node", flags, "%s", o.Name().c_str());
    }
    if (!o.ActiveInHierarchy()) ImGui::PopStyleColor();
    Remember("hierarchy." + PathOf(o));
    // A click on the arrow only folds or unfolds the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) _doc.Select(&o);
    if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        _renaming = PathOf(o);
        std::snprintf(_nameBuffer, sizeof _nameBuffer, "%s", o.Name().c_str());
    }
    if (ImGui::BeginDragDropSource()) {
        Handle h = o.GetHandle();
        ImGui::SetDragDropPayload(kDragType, &h, sizeof h);
        ImGui::Text("Move %s", o.Name().c_str());
        ImGui::EndDragDropSource();
    }
    if (ImGui::BeginDragDropTarget()) {
        if (const ImGuiPayload* p = ImGui::AcceptDragDropPayload(kDragType)) {
            Handle h = *static_cast<const Handle*>(p->Data);
            Ref<SceneObject> target(&o);
            // Both ends of the move are tested again here, as either object may be gone by then.
            // Whether the move succeeds is decided by Reparent, whose result goes to Report.
            Later([this, h, target] {
                auto* moved = dynamic_cast<SceneObject*>(Object::Resolve(h));
                if (moved && target)
                    Report(_doc.Reparent(*moved, target.Get()), "Moved " + moved->Name() + " below " + target->Name());
            });
        }
        ImGui::EndDragDropTarget();
    }
    if (ImGui::BeginPopupContextItem("object")) {
        _doc.Select(&o);
        HierarchyMenu(&o);
        ImGui::EndPopup();
    }
    if (open) {
        // The walk runs over a local vector of the children, as Hierarchy does with the roots.
        std::vector<Transform*> children = t.Children();
        for (Transform* c : children) HierarchyNode(c->GetSceneObject());
        ImGui::TreePop();
    }
    ImGui::PopID();
}

// The create menu (the "+ Create" button's popup, or an object's context menu, which also
// duplicates, renames and deletes it).
void EditorUi::HierarchyMenu(SceneObject* o) {
    // The new object's parent is passed as a path, not a pointer, so the callbacks hold no
    // reference to an object. With nothing selected the create button passes an empty path.
    auto items = [&](const std::string& parent) {
        if (ImGui::MenuItem("Empty object"))
            Later([this, parent] { Report(_doc.CreateObject(parent, ""), "Created an empty object"); });
        if (ImGui::BeginMenu("From a template")) {
            if (_contentPaths.empty()) _contentPaths = ContentReferencePaths(_doc.Content());
            ImGui::InputTextWithHint("##filter", "filter", _nameBuffer, sizeof _nameBuffer);
            for (const std::string& p : _contentPaths) {
                if (p.rfind("templates/", 0) != 0) continue;
                if (_nameBuffer[0] && p.find(_nameBuffer) == std::string::npos) continue;
                // Skips the ten characters of "templates/", so "templates/Tree.json" is listed as
                // "Tree.json", while CreateObject still gets the full path.
                if (ImGui::MenuItem(p.c_str() + 10))
                    Later([this, parent, p] { Report(_doc.CreateObject(parent, p), "Created a copy of " + p); });
            }
            ImGui::EndMenu();
        }
    };
    if (!o) {
        if (ImGui::BeginPopup("create")) {
            SceneObject* sel = _doc.Selected();
            items(sel ? PathOf(*sel) : "");
            ImGui::EndPopup();
        }
        return;
    }
    if (ImGui::BeginMenu("Create below")) {
        items(PathOf(*o));
        ImGui::EndMenu();
    }
    Ref<SceneObject> ref(o);
    if (ImGui::MenuItem("Duplicate", "Ctrl+D"))
        Later([this, ref] {
            if (ref) Report(_doc.Duplicate(*ref.Get()), "Duplicated");
        });
    if (ImGui::MenuItem("Rename")) {
        _renaming = PathOf(*o);
        std::snprintf(_nameBuffer, sizeof _nameBuffer, "%s", o->Name().c_str());
    }
    // The parent is tested first, so a root object does not get this entry at all.
    if (o->GetTransform().Parent() && ImGui::MenuItem("Move to the root"))
        Later([this, ref] {
            if (ref) Report(_doc.Reparent(*ref.Get(), nullptr), "Moved");
        });
    ImGui::Separator();
    if (ImGui::MenuItem("Delete", "Del"))
        Later([this, ref] {
            if (ref) Report(_doc.Delete(*ref.Get()), "Deleted");
        });
}

}  // namespace fc::editor
