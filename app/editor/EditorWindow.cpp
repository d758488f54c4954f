#include "app/editor/EditorWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>
#include <filesystem>

#include "app/editor/EditorScript.h"
#include "app/editor/EditorUi.h"
#include "editor/EditorDocument.h"
#include "editor/ObjectPaths.h"
#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/data/ContentWatcher.h"
#include "engine/render/Camera.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "render/InputFeeder.h"
#include "render/SceneDrawer.h"
#include "render/Screenshot.h"
#include "render/Window.h"
#include "render/WindowApp.h"

namespace fc::editor {

namespace {

// Counted in steps, not by the clock, so a fixed-step run looks about every 30 frames however fast
// they go.
constexpr double kWatchEvery = 0.5;  // seconds between looks at the content files

// Writes into the current ImGui context's style, so it has to run after CreateContext.
void Style() {
    ImGui::StyleColorsDark();
    ImGuiStyle& s = ImGui::GetStyle();
    s.WindowRounding = 0;
    s.FrameRounding = 3;
    s.GrabRounding = 3;
    s.WindowBorderSize = 0;
    s.FramePadding = {6, 4};
    s.ItemSpacing = {8, 5};
    s.Colors[ImGuiCol_WindowBg] = {0.13f, 0.14f, 0.16f, 0.97f};
    s.Colors[ImGuiCol_Header] = {0.25f, 0.42f, 0.62f, 0.6f};
    s.Colors[ImGuiCol_HeaderHovered] = {0.3f, 0.5f, 0.75f, 0.8f};
    s.Colors[ImGuiCol_Button] = {0.24f, 0.3f, 0.38f, 1};
    s.Colors[ImGuiCol_ButtonHovered] = {0.32f, 0.42f, 0.55f, 1};
    s.Colors[ImGuiCol_TitleBgActive] = s.Colors[ImGuiCol_TitleBg] = {0.1f, 0.11f, 0.13f, 1};
}

// Strips "ctrl+" and "shift+" prefixes in whatever order they come, then looks the rest up by
// SDL's key name: "ctrl+shift+Z" gives the Z key with both left modifiers set. The prefixes must
// be lower case; an unrecognised name comes back as SDLK_UNKNOWN.
SDL_Keycode KeyNamed(const std::string& name, Uint16& mod) {
    std::string rest = name;
    mod = KMOD_NONE;
    for (;;) {
        if (rest.rfind("ctrl+", 0) == 0) {
            mod |= KMOD_LCTRL;
            rest = rest.substr(5);
        } else if (rest.rfind("shift+", 0) == 0) {
            mod |= KMOD_LSHIFT;
            rest = rest.substr(6);
        } else {
            break;
        }
    }
    return SDL_GetKeyFromName(rest.c_str());
}

// Queues a key event like one from the keyboard, so scripted keys go through the same handling in
// PumpEvents. The modifiers travel in the event because PumpEvents reads ctrl and shift from
// there.
void PushKey(SDL_Keycode key, Uint16 mod, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

class EditorLoop {
public:
    EditorLoop(EditorDocument& doc, const EditorWindowOptions& options, render::Window& window)
        : _doc(doc),
          _options(options),
          _window(window),
          _drawer(_renderer, options.contentRoot),
          _ui(doc, options.prepare),
          _watcher(doc.Content().Root().Path()) {}

    // Must succeed before Run. On failure `error` says why.
    bool Start(std::string& error) {
        if (!_renderer.Init(_options.contentRoot, error)) return false;
        if (!_options.scriptPath.empty() && !ReadEditorScript(_options.scriptPath, _script, error)) return false;
        // The result is dropped on purpose: what the first look reports is not passed to the
        // panels, so only later looks in Run count as changes.
        _watcher.Changed();
        return true;
    }

    int Run() {
        Uint64 last = SDL_GetPerformanceCounter();
        double sinceWatch = 0;
        for (_frame = 1;; ++_frame) {
            Uint64 now = SDL_GetPerformanceCounter();
            double real = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
            last = now;
            // Played as the window and the page play: whole fixed steps as the real time asks for
            // them; a scripted or pictured session takes one a drawn frame, so its frames count.
            bool fixed = !_options.scriptPath.empty() || !_options.screenshotPath.empty();
            const int steps = fixed ? 1 : _clock.Advance(real);
            const float drawn = static_cast<float>(fixed ? _clock.Step() : std::min(real, FrameClock::kLongestCatchUp));
            if (!RunScript()) return 1;
            // A scripted session that has run out of steps with the window still open is stuck.
            if (!_script.empty() && _next >= _script.size() && _frame > _script.back().frame + 120) {
                std::fprintf(stderr, "fruitcrowd: %s: the script ended and the window is still open\n",
                             _options.scriptPath.c_str());
                return 1;
            }
            if (!PumpEvents()) return 0;
            if (_ui.CloseConfirmed()) return 0;

            ImGui_ImplOpenGL3_NewFrame();
            ImGui_ImplSDL2_NewFrame();
            if (_scripted) ApplyScriptPointer();
            ImGui::NewFrame();
            int w, h;
            _window.Size(w, h);
            ViewportMouse();
            _ui.Draw(static_cast<float>(w), static_cast<float>(h));
            ImGui::Render();

            DrawScene(steps, drawn);
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
            if (!_shot.empty()) {
                if (!Shoot(_shot)) return 1;
                _shot.clear();
            }
            if (!_options.screenshotPath.empty() && _frame >= _options.screenshotFrame) {
                if (!Shoot(_options.screenshotPath)) return 1;
                if (_script.empty() || _next >= _script.size()) return 0;
            }
            _window.Swap();
            if (_ui.TakeSaved()) _watcher.Rescan();
            sinceWatch += drawn;
            if (sinceWatch >= kWatchEvery) {
                sinceWatch = 0;
                if (std::vector<std::string> changed = _watcher.Changed(); !changed.empty())
                    _ui.ContentChanged(changed);
            }
        }
    }

private:
    // Writes what this frame drew; false (said on stderr) when it cannot.
    bool Shoot(const std::string& path) {
        std::string error;
        if (!render::SaveScreenshot(path, _target.width, _target.height, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        Log::Main().Info("Screenshot written: " + path);
        return true;
    }

    // Refreshes the target's pixel size first, so drawing later in the frame follows a resize.
    // Returns false once a close request is granted.
    bool PumpEvents() {
        _window.DrawableSize(_target.width, _target.height);
        _target.pixelScale = _window.PixelScale();
        SDL_Event e;
        bool keepOpen = true;
        PlaySession* play = _ui.Playing();
        if (play) {
            _feeder.SetScreen({static_cast<float>(_target.width), static_cast<float>(_target.height)},
                              _target.pixelScale);
            play->GetWorld().GetInput().SetScreenSize(
                {static_cast<float>(_target.width), static_cast<float>(_target.height)});
        }
        while (SDL_PollEvent(&e)) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            bool quit = e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
            if (quit) {
                // Play ends first, so the question about unsaved changes is put over the edited
                // scene.
                if (_ui.Playing()) _ui.StopPlay();
                if (_ui.RequestClose()) keepOpen = false;
                continue;
            }
            // Playing() is asked again because an event earlier in this loop can end the session
            // that `play` was read from.
            if (play && _ui.Playing()) {
                render::WindowActions actions;
                // Keys reach the game even with the pointer over a panel; other events are held
                // back while ImGui wants the mouse.
                if (!ImGui::GetIO().WantCaptureMouse || e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
                    _feeder.Handle(e, play->GetWorld().GetInput(), actions);
            }
            if (e.type == SDL_KEYDOWN) {
                bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
                bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                // Ctrl shortcuts work while a text field has the keyboard; plain keys do not, or
                // typing an F into a name would also frame the selection.
                if (ctrl || !ImGui::GetIO().WantTextInput) _ui.Key(e.key.keysym.sym, ctrl, shift);
            }
        }
        // Once a frame, after the whole queue is drained, and for whichever session is running
        // now.
        if (PlaySession* p = _ui.Playing()) _feeder.UpdateAxes(p->GetWorld().GetInput());
        return keepOpen;
    }

    // The viewport takes the mouse wherever the panels do not.
    void ViewportMouse() {
        ImGuiIO& io = ImGui::GetIO();
        if (_ui.Playing()) return;
        ImVec2 m = io.MousePos;
        bool shift = io.KeyShift;
        // Only presses and the wheel depend on this. Moves and releases below are sent regardless,
        // so a drag begun in the viewport goes on over a panel and ends when the button is let go
        // there.
        if (!io.WantCaptureMouse) {
            for (int b = 0; b < 3; ++b)
                if (ImGui::IsMouseClicked(b))
                    _ui.MouseDown(b == 0   ? SDL_BUTTON_LEFT
                                  : b == 1 ? SDL_BUTTON_RIGHT
                                           : SDL_BUTTON_MIDDLE,
                                  m.x, m.y, shift);
            if (io.MouseWheel != 0) _ui.Wheel(io.MouseWheel);
        }
        if (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)
            _ui.MouseMove(m.x, m.y, io.MouseDelta.x, io.MouseDelta.y, shift);
        for (int b = 0; b < 3; ++b)
            if (ImGui::IsMouseReleased(b))
                _ui.MouseUp(b == 0 ? SDL_BUTTON_LEFT : b == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE, m.x, m.y);
    }

    void DrawScene(int steps, float drawn) {
        if (PlaySession* play = _ui.Playing()) {
            for (int i = 0; i < steps; ++i) play->Step(_clock.Step());
            render::FrameTarget t = _target;
            _overlay.AddFrame(drawn);
            _drawer.Draw(play->GetWorld(), t, _overlay);
            return;
        }
        float vx, vy, vw, vh;
        _ui.ViewportRect(vx, vy, vw, vh);
        float s = _target.pixelScale;
        int x = static_cast<int>(vx * s), w = static_cast<int>(vw * s), h = static_cast<int>(vh * s);
        int y = _target.height - static_cast<int>((vy + vh) * s);
        Color clear(0.19f, 0.3f, 0.47f);
        if (Scene* scene = _doc.GetScene())
            for (const auto& o : scene->AllObjects())
                if (Camera* c = o->GetComponent<Camera>()) clear = c->ClearColor();
        std::vector<render::LineVertex> lines;
        _ui.ViewportLines(lines);
        _drawer.DrawView(_doc.GetWorld(), _target, _ui.Camera().View(vw / std::max(vh, 1.0f)), clear, x, y, w, h,
                         lines);
    }

    // Steps of the test script due at this frame.
    bool RunScript() {
        _scripted = !_script.empty();
        // Press sets the count to 1, so a click made in frame N is still down in N+1 (1 becomes 0)
        // and released in N+2. ImGui thus sees the press and the release in separate frames.
        if (_pointerDown && _pointerFrames-- <= 0) _pointerDown = false;
        // A drag starts with a count of 7. In N+1 it is 6 and the pointer rests on the handle;
        // from N+2 to N+7 it is 5 down to 0 and the pointer moves six times; in N+8 the button is
        // released at the end point.
        if (_dragLeft > 0 && _pointerFrames < kDragFrames) {
            _pointer = {_pointer.x + _dragStep.x, _pointer.y + _dragStep.y};
            --_dragLeft;
        }
        if (_keyUp != SDLK_UNKNOWN) {
            SDL_SetModState(KMOD_NONE);
            PushKey(_keyUp, KMOD_NONE, SDL_KEYUP);
            _keyUp = SDLK_UNKNOWN;
        }
        // Steps run in file order, several in one frame if due; a step not yet due holds back
        // those after it.
        while (_next < _script.size() && _script[_next].frame <= _frame) {
            const ScriptStep& s = _script[_next++];
            const nlohmann::json& j = s.step;
            std::string error;
            if (j.contains("click")) {
                if (!j["click"].is_array() || j["click"].size() != 2)
                    error = "expected [x, y]";
                else
                    Press(j["click"][0].get<float>(), j["click"][1].get<float>());
            } else if (j.contains("clickWidget")) {
                std::string name = j["clickWidget"].get<std::string>();
                // This frame's Draw is still to come, so the map holds earlier frames' places: a
                // widget that first appears now can be clicked from the next frame on.
                auto it = _ui.WidgetPlaces().find(name);
                if (it == _ui.WidgetPlaces().end())
                    error = "no widget '" + name + "' on screen";
                else
                    Press(it->second.first, it->second.second);
            } else if (j.contains("clickObject")) {
                std::string path = j["clickObject"].get<std::string>();
                SceneObject* o = _doc.GetScene() ? _doc.GetScene()->Find(path) : nullptr;
                float vx, vy, vw, vh, px, py;
                _ui.ViewportRect(vx, vy, vw, vh);
                if (!o)
                    error = "no object '" + path + "'";
                else if (!_ui.Camera().Project(o->GetTransform().Position(), vw, vh, px, py))
                    error = "'" + path + "' is not in view";
                else
                    Press(vx + px, vy + py);
            } else if (j.contains("dragObject")) {
                // Grabs the object's move handle where it shows and drags it by [dx, dy] window
                // units over a few frames.
                const nlohmann::json& d = j["dragObject"];
                std::string path = d.value("object", "");
                SceneObject* o = _doc.GetScene() ? _doc.GetScene()->Find(path) : nullptr;
                float vx, vy, vw, vh, px, py;
                _ui.ViewportRect(vx, vy, vw, vh);
                if (!o || !d.contains("by") || !d["by"].is_array() || d["by"].size() != 2)
                    error = "expected {\"object\": PATH, \"by\": [dx, dy]} naming an object";
                else if (!_ui.Camera().Project(o->GetTransform().Position(), vw, vh, px, py))
                    error = "'" + path + "' is not in view";
                else {
                    Press(vx + px, vy + py);
                    // Must follow Press, which sets the count for a plain click. The extra frame
                    // lets the press register before the pointer moves; a "by" of [60, 0] then
                    // moves it 10 units a frame.
                    _pointerFrames = kDragFrames + 1;
                    _dragStep = {d["by"][0].get<float>() / kDragFrames, d["by"][1].get<float>() / kDragFrames};
                    _dragLeft = kDragFrames;
                }
            } else if (j.contains("key")) {
                Uint16 mod;
                SDL_Keycode key = KeyNamed(j["key"].get<std::string>(), mod);
                if (key == SDLK_UNKNOWN) error = "no key '" + j["key"].get<std::string>() + "'";
                // Held for one frame, as a hand would: the panels see it down, then up.
                SDL_SetModState(static_cast<SDL_Keymod>(mod));
                PushKey(key, mod, SDL_KEYDOWN);
                _keyUp = key;
            } else if (j.contains("type")) {
                std::string text = j["type"].get<std::string>();
                SDL_Event e{};
                e.type = SDL_TEXTINPUT;
                // SDL's text event holds 32 bytes including the terminator, so text past 31 bytes
                // is cut.
                std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
                SDL_PushEvent(&e);
            } else if (j.contains("expectSelected")) {
                SceneObject* sel = _doc.Selected();
                std::string want = j["expectSelected"].get<std::string>();
                // A script checks for an empty selection by expecting "nothing".
                std::string got = sel ? PathOf(*sel) : "nothing";
                if (got != want) error = "selected " + got + ", expected " + want;
            } else if (j.contains("expectStatus")) {
                std::string want = j["expectStatus"].get<std::string>();
                // A part of the status text is enough to match.
                if (_ui.Status().find(want) == std::string::npos) error = "the status reads '" + _ui.Status() + "'";
            } else if (j.contains("screenshot")) {
                // Only noted here; Run writes it once this frame is drawn. A second screenshot
                // step in the same frame replaces the first.
                _shot = j["screenshot"].get<std::string>();
            } else if (j.contains("close")) {
                SDL_Event e{};
                // Takes the same path as a real close, so the warning about unsaved changes can
                // appear and later steps can answer it.
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            }
            if (!error.empty()) {
                std::fprintf(stderr, "fruitcrowd: %s: %s\n", s.where.c_str(), error.c_str());
                return false;
            }
        }
        return true;
    }

    void Press(float x, float y) {
        _pointer = {x, y};
        _pointerDown = true;
        _pointerFrames = 1;
    }

    // A scripted session moves its own pointer: the display's may be anywhere.
    void ApplyScriptPointer() {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = {_pointer.x, _pointer.y};
        io.MouseDown[0] = _pointerDown;
        io.MouseDown[1] = io.MouseDown[2] = false;
    }

    EditorDocument& _doc;
    const EditorWindowOptions& _options;
    render::Window& _window;
    render::Renderer _renderer;
    render::SceneDrawer _drawer;
    render::InputFeeder _feeder;
    render::DebugOverlay _overlay;
    render::FrameTarget _target;
    EditorUi _ui;
    ContentWatcher _watcher;
    FrameClock _clock;  // the played world's steps, as the window's and the page's
    std::vector<ScriptStep> _script;
    // Index of the first step not yet run; equal to the script's size once all have.
    size_t _next = 0;
    int64_t _frame = 0;
    bool _scripted = false, _pointerDown = false;
    SDL_Keycode _keyUp = SDLK_UNKNOWN;
    static constexpr int kDragFrames = 6;
    Vec2 _dragStep;
    int _dragLeft = 0;
    int _pointerFrames = 0;
    // Outside the window, so nothing is hovered before the first scripted press. Afterwards the
    // pointer stays where it was last put.
    Vec2 _pointer{-1, -1};
    std::string _shot;
};

}  // namespace

// Returns kNoDisplay when no window can be opened, 1 when starting fails, and otherwise what Run
// returns.
int RunEditorWindow(EditorDocument& doc, const EditorWindowOptions& options) {
    std::string error;
    render::WindowConfig config;
    config.title = "Fruit Crowd Editor - " + doc.SceneName();
    config.width = options.width;
    config.height = options.height;
    // Unattended runs do not wait for the display's refresh.
    config.vsync = options.screenshotPath.empty() && options.scriptPath.empty();
    std::unique_ptr<render::Window> window = render::Window::Open(config, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return render::kNoDisplay;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panels' places are the editor's, not a file's
    std::string font = (std::filesystem::path(options.contentRoot) / "fonts/DejaVuSans.ttf").string();
    // A non-empty FC_FONT replaces the content's font. If the chosen file does not exist, ImGui
    // falls back to its built-in font.
    if (const char* f = std::getenv("FC_FONT"); f && *f) font = f;
    if (std::filesystem::exists(font)) io.Fonts->AddFontFromFileTTF(font.c_str(), 15.0f);
    Style();
    ImGui_ImplSDL2_InitForOpenGL(window->Sdl(), SDL_GL_GetCurrentContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
    int result = 1;
    {
        // The inner scope destroys the loop, with its renderer and drawer, while the window's GL
        // context still exists.
        EditorLoop loop(doc, options, *window);
        if (loop.Start(error))
            result = loop.Run();
        else
            std::fprintf(stderr, "fruitcrowd: %s\n", error.c_str());
    }
    // The backends go before the ImGui context they are attached to, and the window last, because
    // the OpenGL backend needs a live GL context to delete its objects.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    window.reset();
    SDL_Quit();
    return result;
}

}  // namespace fc::editor
