#pragma once
// `fruitcrowd --edit SCENE` with no other edit steps: the level editor in a window.
#include <string>

#include "editor/PlaySession.h"

namespace fc::editor {

class EditorDocument;

struct EditorWindowOptions {
    int width = 1280, height = 720;
    std::string contentRoot;
    // With a path: the frame `screenshotFrame` is written as a PNG and the window closes.
    std::string screenshotPath;
    int screenshotFrame = 0;
    // A scripted session (the window test): clicks, keys and typing at given frames.
    std::string scriptPath;
    PlaySession::Prepare prepare;
};

// 0 when the window closed normally, 1 on a failed script or screenshot, 3 without a display.
int RunEditorWindow(EditorDocument& doc, const EditorWindowOptions& options);

}  // namespace fc::editor
