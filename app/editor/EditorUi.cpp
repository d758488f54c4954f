/*
 * Draws the editor's toolbar, panels, status bar and closing question, and turns mouse and
 * keyboard input into changes of the document. Draw lays out the widgets first, then runs the work
 * put off while drawing, then commits waiting field values. A viewport drag lives in flags set by
 * MouseDown, used by MouseMove and cleared by MouseUp. While a play session exists, the side
 * panels and the editing keys are off. Most actions leave their outcome in the one status text.
 */
#include "app/editor/EditorUi.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "editor/ObjectPaths.h"
#include "editor/ScenePicking.h"
#include "engine/data/ContentDatabase.h"
#include "engine/data/HotReload.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace fc::editor {

EditorUi::EditorUi(EditorDocument& doc, PlaySession::Prepare prepare) : _doc(doc), _prepare(std::move(prepare)) {
    FrameScene();
}

// The session was handed the document's world and content, so it is ended explicitly before the
// other members go.
EditorUi::~EditorUi() { _play.reset(); }

// What the panels leave free, using the window size from the latest Draw. The minimum of 1 keeps
// the camera's divisions by width and height off zero in a tiny window.
void EditorUi::ViewportRect(float& x, float& y, float& w, float& h) const {
    x = _layout.left;
    y = _layout.toolbar;
    w = std::max(1.0f, _width - _layout.left - _layout.right);
    h = std::max(1.0f, _height - _layout.toolbar - _layout.status);
}

void EditorUi::FrameScene() {
    Scene* scene = _doc.GetScene();
    // As the game first shows it: from the scene's camera, looking at what is ahead of it.
    if (scene)
        for (const auto& o : scene->AllObjects())
            if (fc::Camera* c = o->GetComponent<fc::Camera>()) {
                // The first camera found wins. The orbit centre lands 18 units ahead of it, so the
                // first view matches the camera and right drags circle what it looks at.
                _camera.Frame(c->GetTransform().Position(), c->GetTransform().Rotation(), 18);
                return;
            }
    _camera.LookAt({0, 0, 20}, 45);
}

void EditorUi::FrameSelection() {
    if (SceneObject* o = _doc.Selected()) _camera.LookAt(o->GetTransform().Position(), 18);
}

// Must follow its widget directly, because ImGui reports the box of the last item submitted. It
// stores the centre and a point near the left edge: 24 pixels in for a box 200 wide, 15 for one 30
// wide.
void EditorUi::Remember(const std::string& name) {
    ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    _places[name] = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    // A field's own box starts at its left; its label sits to the right.
    _places[name + "@left"] = {lo.x + std::min(24.0f, (hi.x - lo.x) * 0.5f), (lo.y + hi.y) * 0.5f};
}

// An empty `error` means success. With `done` empty as well, the text names the newest undo step.
void EditorUi::Report(const std::string& error, const std::string& done) {
    if (!error.empty())
        _status = "Not done: " + error;
    else
        _status = done.empty() ? "Changed " + _doc.UndoLabel() : done;
}

bool EditorUi::Save() {
    std::string error;
    bool ok = _doc.Save(error);
    _saved = true;
    _status = ok ? "Saved scene '" + _doc.SceneName() + "'" : error;
    return ok;
}

void EditorUi::StartPlay() {
    if (_play) return;
    // The session is built from the document's text as it stands now, so waiting field values have
    // to go in first.
    FlushPending();
    _play = std::make_unique<PlaySession>(_doc.GetWorld(), _doc.Content(), _doc.SceneName(), _doc.Text(), _prepare);
    _status = "Playing '" + _doc.SceneName() + "' (Esc or Stop to come back)";
}

void EditorUi::StopPlay() {
    if (!_play) return;
    _play.reset();
    _status = "Back to editing '" + _doc.SceneName() + "'";
}

// False means "not yet": the next Modals call opens the question, and the answer sets
// _closeConfirmed. The caller has to ask again to get true.
bool EditorUi::RequestClose() {
    if (_closeConfirmed || !_doc.Dirty()) return true;
    _askClose = true;
    return false;
}

void EditorUi::ContentChanged(const std::vector<std::string>& paths) {
    std::string own = "scenes/" + _doc.SceneName() + ".json";
    for (const std::string& p : paths) {
        if (p == own) {
            // Unsaved edits are not thrown away here; the flag makes the status bar offer the
            // choice. Without edits the reload happens at once.
            if (_doc.Dirty()) {
                _diskChanged = true;
            } else {
                std::string error;
                Report(_doc.ReloadFromDisk(error) ? "" : error, "Reloaded '" + _doc.SceneName() + "' from disk");
            }
            continue;
        }
        std::vector<std::string> dirty = _doc.DirtyAssets();
        if (std::find(dirty.begin(), dirty.end(), p) != dirty.end()) {
            // The designer's unsaved edits of it win; saving writes them over the file.
            _status = p + " changed on disk; your unsaved edits of it are kept";
            continue;
        }
        // A file that is not loaded has no copy in memory to refresh, so it is passed over.
        if (_doc.Content().IsLoaded(p))
            Report(_doc.Content().Reload(p) ? "" : p + " does not load; the old one stays", "Reloaded " + p);
    }
    // The level being played reloads what changed too (its edited scene plays as it was edited).
    if (_play) HotReload(_play->GetWorld(), _play->Content()).Apply(paths, _doc.SceneName());
}

void EditorUi::Draw(float width, float height) {
    _width = width;
    _height = height;
    // Positions are collected afresh on each Draw, so a widget that is no longer drawn leaves no
    // stale place behind.
    _places.clear();
    Toolbar(width);
    // Tested after Toolbar, which may just have started or stopped play: pressing Stop brings the
    // side panels back in the same frame, and pressing Play removes them at once.
    if (!_play) {
        Hierarchy(height);
        Properties(width, height);
    }
    StatusBar(width, height);
    Modals();
    // Put-off work runs once the panels are finished, so it can change the document without
    // pulling objects from under a panel still listing them. The list is moved out first: a
    // function that queues another adds it for the next Draw instead of growing the list being
    // looped over.
    auto later = std::move(_later);
    _later.clear();
    for (auto& f : later) f();
    FlushPending();
}

void EditorUi::Toolbar(float width) {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, _layout.toolbar});
    ImGui::Begin("##toolbar", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    if (_play) {
        if (ImGui::Button("Stop")) StopPlay();
        Remember("toolbar.Stop");
        ImGui::SameLine();
        ImGui::TextColored({0.5f, 1, 0.5f, 1}, "Playing %s", _doc.SceneName().c_str());
        ImGui::End();
        return;
    }
    if (ImGui::Button("Save")) Save();
    Remember("toolbar.Save");
    ImGui::SameLine();
    ImGui::BeginDisabled(!_doc.CanUndo());
    if (ImGui::Button("Undo")) _doc.Undo();
    ImGui::EndDisabled();
    // CanUndo is asked again because the click just above may have used up the last step, leaving
    // no label to show.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled) && _doc.CanUndo())
        ImGui::SetTooltip("Undo %s (Ctrl+Z)", _doc.UndoLabel().c_str());
    ImGui::SameLine();
    ImGui::BeginDisabled(!_doc.CanRedo());
    if (ImGui::Button("Redo")) _doc.Redo();
    ImGui::EndDisabled();
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled) && _doc.CanRedo())
        ImGui::SetTooltip("Redo %s (Ctrl+Y)", _doc.RedoLabel().c_str());
    ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.18f, 0.55f, 0.25f, 1));
    if (ImGui::Button("  Play  ")) StartPlay();
    ImGui::PopStyleColor();
    Remember("toolbar.Play");
    ImGui::SameLine();
    if (ImGui::Button("Frame")) FrameSelection();
    ImGui::SameLine();
    ImGui::TextDisabled("|");
    ImGui::SameLine();
    ImGui::Text("%s%s", _doc.SceneName().c_str(), _doc.Dirty() ? " *" : "");
    ImGui::End();
}

void EditorUi::StatusBar(float width, float height) {
    ImGui::SetNextWindowPos({0, height - _layout.status});
    ImGui::SetNextWindowSize({width, _layout.status});
    ImGui::Begin("##status", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    if (_diskChanged) {
        ImGui::TextColored({1, 0.8f, 0.3f, 1}, "'%s' changed on disk.", _doc.SceneName().c_str());
        ImGui::SameLine();
        if (ImGui::SmallButton("Reload it")) {
            std::string error;
            Report(_doc.ReloadFromDisk(error) ? "" : error, "Reloaded from disk (undo brings your edits back)");
            _diskChanged = false;
        }
        ImGui::SameLine();
        if (ImGui::SmallButton("Keep mine")) _diskChanged = false;
        ImGui::SameLine();
    }
    ImGui::TextUnformatted(_status.c_str());
    ImGui::End();
}

void EditorUi::Modals() {
    // The flag is cleared as soon as the popup opens; otherwise Cancel would close it only for the
    // next frame to open it again. OpenPopup stays beside BeginPopupModal because ImGui ties a
    // popup's name to the ID stack at the call.
    if (_askClose) {
        ImGui::OpenPopup("Unsaved changes");
        _askClose = false;
    }
    ImGui::SetNextWindowPos({_width * 0.5f, _height * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    if (ImGui::BeginPopupModal("Unsaved changes", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::Text("'%s' has changes that are not saved.", _doc.SceneName().c_str());
        ImGui::Text("Save them before closing?");
        ImGui::Spacing();
        if (ImGui::Button("Save and close")) {
            // A failed save leaves the close unconfirmed, so the editor stays open with the error
            // in the status bar.
            if (Save()) _closeConfirmed = true;
            ImGui::CloseCurrentPopup();
        }
        Remember("close.Save");
        ImGui::SameLine();
        if (ImGui::Button("Close without saving")) {
            _closeConfirmed = true;
            ImGui::CloseCurrentPopup();
        }
        Remember("close.Discard");
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) ImGui::CloseCurrentPopup();
        Remember("close.Cancel");
        ImGui::EndPopup();
    }
}

// Field values wait until no widget is active and the left button is up, so dragging a number
// through many values ends in one commit instead of one a frame. The batch is moved out before the
// loop, so a commit that queues a new value does not disturb it.
void EditorUi::FlushPending() {
    if (_pending.empty() || ImGui::IsAnyItemActive() || ImGui::IsMouseDown(ImGuiMouseButton_Left)) return;
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [id, p] : pending) p.commit(p.value);
}

// Viewport mouse: left clicks select (or grab the move handle), right drags circle the camera,
// middle or Shift + right drags slide it.
void EditorUi::MouseDown(int button, float x, float y, bool shift) {
    // Mouse positions arrive in window coordinates. The camera expects them from the viewport's
    // corner, hence the x - vx and y - vy below.
    float vx, vy, vw, vh;
    ViewportRect(vx, vy, vw, vh);
    if (x < vx || y < vy || x > vx + vw || y > vy + vh) return;
    // Shift counts only at the press: letting go of it in mid-drag does not turn a slide into an
    // orbit.
    if (button == SDL_BUTTON_RIGHT) {
        (shift ? _panning : _orbiting) = true;
        return;
    }
    if (button == SDL_BUTTON_MIDDLE) {
        _panning = true;
        return;
    }
    if (button != SDL_BUTTON_LEFT) return;
    Vec3 origin, dir;
    _camera.Ray(x - vx, y - vy, vw, vh, origin, dir);
    if (SceneObject* sel = _doc.Selected()) {
        float hx, hy;
        Vec3 p = sel->GetTransform().Position();
        // The handle is tried before picking, so a press within 14 pixels of the selected object's
        // origin grabs it even when another object lies in front.
        if (_camera.Project(p, vw, vh, hx, hy) && std::hypot(hx - (x - vx), hy - (y - vy)) < 14) {
            Vec3 hit;
            if (RayOnGround(origin, dir, p.y, hit)) {
                _dragging = true;
                _dragHeight = p.y;
                // Keeps the object from jumping to the mouse: with the object at x = 5 and the
                // ground hit at 4.6, the offset 0.4 is added to each later hit.
                _dragOffset = p - hit;
                _dragStart = p;
                return;
            }
        }
    }
    PickHit hit = PickObject(*_doc.GetScene(), origin, dir);
    _doc.Select(hit.object);
    _status = hit.object ? "Selected " + PathOf(*hit.object) : "Nothing there";
}

void EditorUi::MouseMove(float x, float y, float dx, float dy, bool) {
    float vx, vy, vw, vh;
    ViewportRect(vx, vy, vw, vh);
    if (_orbiting) _camera.Orbit(dx, dy);
    if (_panning) _camera.Pan(dx, dy, vh);
    if (_dragging)
        if (SceneObject* sel = _doc.Selected()) {
            Vec3 origin, dir, hit;
            _camera.Ray(x - vx, y - vy, vw, vh, origin, dir);
            // Along the ground: the height stays; the drag becomes one step when it ends.
            if (RayOnGround(origin, dir, _dragHeight, hit)) sel->GetTransform().SetPosition(hit + _dragOffset);
        }
}

void EditorUi::MouseUp(int button, float, float) {
    // Shift + right starts a slide, so releasing the right button has to end both modes.
    if (button == SDL_BUTTON_RIGHT) _orbiting = _panning = false;
    if (button == SDL_BUTTON_MIDDLE) _panning = false;
    if (button == SDL_BUTTON_LEFT && _dragging) {
        _dragging = false;
        if (SceneObject* sel = _doc.Selected()) {
            // MouseMove has already placed the object directly; only this call passes the final
            // position to the document.
            Vec3 end = sel->GetTransform().Position();
            Report(_doc.MoveTo(*sel, end), "Moved " + sel->Name());
        }
    }
}

void EditorUi::Wheel(float amount) {
    // Over a panel ImGui claims the mouse, so scrolling a list does not zoom the view.
    if (!ImGui::GetIO().WantCaptureMouse) _camera.Zoom(amount);
}

void EditorUi::Key(int key, bool ctrl, bool shift) {
    if (_play) {
        if (key == SDLK_ESCAPE) StopPlay();
        return;
    }
    // The Ctrl shortcuts come before the text-input test and so work while a field has the
    // keyboard. Plain keys come after it: typing "f" or pressing Delete in a field must not move
    // the camera or delete the object.
    if (ctrl && key == SDLK_s) Save();
    if (ctrl && key == SDLK_z && !shift) _doc.Undo();
    if (ctrl && (key == SDLK_y || (key == SDLK_z && shift))) _doc.Redo();
    if (ctrl && key == SDLK_d)
        if (SceneObject* o = _doc.Selected()) Report(_doc.Duplicate(*o), "Duplicated");
    if (ctrl && key == SDLK_p) StartPlay();
    if (ImGui::GetIO().WantTextInput) return;
    if (key == SDLK_f) FrameSelection();
    if (key == SDLK_DELETE)
        if (SceneObject* o = _doc.Selected()) Report(_doc.Delete(*o), "Deleted");
    // Clearing the flag first matters: the later button release then finds no drag and records no
    // move.
    if (key == SDLK_ESCAPE && _dragging) {
        _dragging = false;
        if (SceneObject* o = _doc.Selected()) o->GetTransform().SetPosition(_dragStart);
    }
}

void EditorUi::ViewportLines(std::vector<render::LineVertex>& out) const {
    SceneObject* sel = _doc.Selected();
    if (!sel || _play) return;
    Vec3 p = sel->GetTransform().Position();
    // Grows with the distance to the camera, so the handle looks about the same size on screen: 50
    // units away gives 4. Closer than 12.5 units it stays at 1.
    float size = std::max(1.0f, (p - _camera.Position()).Length() * 0.08f);
    auto line = [&](Vec3 a, Vec3 b, Color c) {
        out.push_back({a, c});
        out.push_back({b, c});
    };
    // The selection's outline: its own box, else each of its children's.
    auto outline = [&](const SceneObject& of) {
        Vec3 lo, hi;
        if (!LocalBounds(of, lo, hi)) return false;
        Mat4 m = of.GetTransform().LocalToWorld();
        auto corner = [&](int i) {
            return m.MultiplyPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        };
        // Bits 1, 2 and 4 of a corner's number choose the high side in x, y and z. An edge joins
        // two corners that differ in one bit, and starting only where that bit is clear draws each
        // of the 12 edges once: 0 goes to 1, 2 and 4, while 6 goes only to 7. The corners pass
        // through the object's matrix, so the box turns with it.
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) line(corner(i), corner(i | bit), Color(1, 0.55f, 0.1f));
        return true;
    };
    // Only direct children are tried; a child without bounds adds nothing, and its own children
    // are not searched.
    if (!outline(*sel))
        for (Transform* c : sel->GetTransform().Children()) outline(c->GetSceneObject());
    Color handle = _dragging ? Color(1, 1, 0.3f) : Color(1, 0.85f, 0.1f);
    // The move handle: a square on the ground plane with arrows along X (red) and Z (blue).
    float s = size * 0.25f;
    line(p + Vec3{-s, 0, -s}, p + Vec3{s, 0, -s}, handle);
    line(p + Vec3{s, 0, -s}, p + Vec3{s, 0, s}, handle);
    line(p + Vec3{s, 0, s}, p + Vec3{-s, 0, s}, handle);
    line(p + Vec3{-s, 0, s}, p + Vec3{-s, 0, -s}, handle);
    // Each arrow head is two short strokes back from the tip: at size 4 they run from 4 to 3.2
    // along the axis and 0.4 to either side.
    line(p, p + Vec3{size, 0, 0}, Color(1, 0.2f, 0.2f));
    line(p + Vec3{size, 0, 0}, p + Vec3{size * 0.8f, 0, size * 0.1f}, Color(1, 0.2f, 0.2f));
    line(p + Vec3{size, 0, 0}, p + Vec3{size * 0.8f, 0, -size * 0.1f}, Color(1, 0.2f, 0.2f));
    line(p, p + Vec3{0, 0, size}, Color(0.3f, 0.5f, 1));
    line(p + Vec3{0, 0, size}, p + Vec3{size * 0.1f, 0, size * 0.8f}, Color(0.3f, 0.5f, 1));
    line(p + Vec3{0, 0, size}, p + Vec3{-size * 0.1f, 0, size * 0.8f}, Color(0.3f, 0.5f, 1));
    // A shorter mark for up, without a head: dragging moves the object along the ground only.
    line(p, p + Vec3{0, size * 0.6f, 0}, Color(0.3f, 1, 0.3f));
}

}  // namespace fc::editor
