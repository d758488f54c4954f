#pragma once
// The editor window's panels over the document: the toolbar (save, undo, redo, play), the
// hierarchy, the properties panel with the components' authoring commands, the viewport's
// selection and move handle, and the warnings (unsaved changes on closing, a file changed on disk).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/EditorCamera.h"
#include "editor/EditorDocument.h"
#include "editor/PlaySession.h"
#include "editor/PropertyFields.h"
#include "render/Renderer.h"

struct ImVec2;

namespace fc {
class Asset;
}

namespace fc::editor {

struct UiLayout {
    float toolbar = 40, status = 26, left = 250, right = 370;
};

class EditorUi {
public:
    EditorUi(EditorDocument& doc, PlaySession::Prepare prepare);
    ~EditorUi();

    // One frame of panels; `width` × `height` in window units.
    void Draw(float width, float height);
    // The viewport rectangle in window units (top-left origin).
    void ViewportRect(float& x, float& y, float& w, float& h) const;
    EditorCamera& Camera() { return _camera; }
    // Lines the viewport draws over the scene: the selection's box and the move handle.
    void ViewportLines(std::vector<render::LineVertex>& out) const;

    // Viewport mouse, in window units; false when the panels have the mouse.
    void MouseDown(int button, float x, float y, bool shift);
    void MouseMove(float x, float y, float dx, float dy, bool shift);
    void MouseUp(int button, float x, float y);
    void Wheel(float amount);
    void Key(int sdlKey, bool ctrl, bool shift);

    // The window was asked to close: true when it may (nothing unsaved, or the designer chose).
    bool RequestClose();
    bool CloseConfirmed() const { return _closeConfirmed; }

    // Play in the editor: a world of its own, drawn instead of the edited scene while it lasts.
    PlaySession* Playing() { return _play.get(); }
    void StartPlay();
    void StopPlay();

    // Content files changed on disk (hot reload).
    void ContentChanged(const std::vector<std::string>& paths);
    // Widgets' places in window units by name ("Gate.value", "pad.MoveUp"), for the window test.
    const std::map<std::string, std::pair<float, float>>& WidgetPlaces() const { return _places; }
    const std::string& Status() const { return _status; }
    void SetStatus(std::string s) { _status = std::move(s); }
    // Frames the selection (F), or the scene at opening.
    void FrameSelection();
    void FrameScene();
    bool Save();
    // True once after the editor wrote files itself (its own saves are no change from outside).
    bool TakeSaved() {
        bool saved = _saved;
        _saved = false;
        return saved;
    }

private:
    void Toolbar(float width);
    void StatusBar(float width, float height);
    void Hierarchy(float height);
    void HierarchyNode(SceneObject& o);
    void HierarchyMenu(SceneObject* o);
    void Properties(float width, float height);
    void ObjectHeader(SceneObject& o);
    void ComponentSection(Component& c, int index);
    void Commands(Component& c);
    // Draws one field; edits go to `commit` (the document's step for the component or asset).
    void FieldWidget(const PropertyField& f, const std::string& owner,
                     const std::function<void(const PropertyField&, const Json&)>& commit,
                     const std::function<void(const PropertyField&, size_t)>& resize);
    void ReferencePicker(const PropertyField& f, const std::string& id,
                         const std::function<void(const PropertyField&, const Json&)>& commit);
    void AssetSection(Asset& asset, const std::string& id);
    void Modals();
    void Remember(const std::string& name);
    void Report(const std::string& error, const std::string& done);
    void FlushPending();
    // Edits asked for while the panels are drawn run once they are: an edit may rebuild the scene.
    void Later(std::function<void()> f) { _later.push_back(std::move(f)); }
    std::vector<std::function<void()>> _later;

    EditorDocument& _doc;
    PlaySession::Prepare _prepare;
    std::unique_ptr<PlaySession> _play;
    EditorCamera _camera;
    UiLayout _layout;
    float _width = 1280, _height = 720;
    std::string _status;
    std::map<std::string, std::pair<float, float>> _places;
    // Edits made while a widget is held (a drag, typing), committed as one step once it lets go.
    struct Pending {
        std::function<void(const Json&)> commit;
        Json value;
    };
    std::map<std::string, Pending> _pending;
    // The move handle's drag.
    bool _dragging = false;
    Vec3 _dragOffset, _dragStart;
    float _dragHeight = 0;
    bool _orbiting = false, _panning = false;
    bool _askClose = false, _closeConfirmed = false;
    bool _diskChanged = false;
    bool _saved = false;
    std::vector<std::string> _contentPaths;
    std::string _renaming;
    char _nameBuffer[256] = {};
};

}  // namespace fc::editor
