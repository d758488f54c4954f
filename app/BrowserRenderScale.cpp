#include "app/BrowserRenderScale.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Game.h"
#include "engine/base/Log.h"
#include "engine/data/DataErrors.h"
#include "engine/data/JsonFields.h"
#include "engine/render/RenderScaleSettings.h"
#include "render/RenderScale.h"

namespace fc::app {

namespace {

constexpr const char* kSettingsFile = "settings/RenderScale.json";
render::RenderScale g_scale;
double g_slowFrameMs = 0;  // the tests' slow frames: each frame lasts at least this long
std::string g_answer;

// What the page is told, in page terms: milliseconds, and the world's and the canvas's pixels.
nlohmann::json State() {
    const double ratio = emscripten_get_device_pixel_ratio();
    int width = 0, height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    const double scale = g_scale.Scale(static_cast<float>(ratio));
    const double fraction = ratio > 0 ? scale / ratio : 1;
    const RenderScaleTuning& t = g_scale.Settings();
    return {{"scale", scale},
            {"step", g_scale.Step()},
            {"devicePixelRatio", ratio},
            {"maxScale", t.maxScale},
            {"frameBudgetMs", t.frameBudget * 1000},
            {"slowSeconds", t.slowSeconds},
            {"recoverSeconds", t.recoverSeconds},
            {"medianFrameMs", g_scale.MedianFrame() * 1000},
            {"windows", g_scale.Windows()},
            {"slowFrameMs", g_slowFrameMs},
            {"canvas", {width, height}},
            {"world", {std::lround(width * fraction), std::lround(height * fraction)}}};
}

// The game's settings, read as data rather than loaded as an asset: an asset is one more engine
// object than the headless game makes, and a run recorded here must play back there the same.
RenderScaleTuning ReadTuning(Game& game) {
    RenderScaleTuning tuning;
    std::string file;
    auto doc = game.Content().ReadJsonFile(kSettingsFile, &file);
    if (!doc || !doc->is_object()) {
        Log::Main().Warning(std::string(kSettingsFile) + ": not read; the render scale keeps its defaults");
        return tuning;
    }
    DataErrors errors(file);
    RefCodec noRefs;
    JsonFieldReader reader(*doc, "", errors, noRefs, {"type"});
    tuning.Fields(reader);
    reader.FinishObject();
    for (const std::string& message : errors.Messages()) Log::Main().Warning(message);
    return tuning;
}

}  // namespace

extern "C" {

// The render scale's state (see State); `change`, a JSON object or empty, first sets any of
// "maxScale", "frameBudgetMs", "slowSeconds", "recoverSeconds" and "slowFrameMs".
EMSCRIPTEN_KEEPALIVE const char* fc_render_scale(const char* change) {
    nlohmann::json c = nlohmann::json::parse(change ? change : "", nullptr, false);
    if (c.is_object()) {
        RenderScaleTuning t = g_scale.Settings();
        auto number = [&](const char* key, float& into, float factor) {
            if (auto it = c.find(key); it != c.end() && it->is_number()) into = it->get<float>() / factor;
        };
        number("maxScale", t.maxScale, 1);
        number("frameBudgetMs", t.frameBudget, 1000);
        number("slowSeconds", t.slowSeconds, 1);
        number("recoverSeconds", t.recoverSeconds, 1);
        g_scale.Configure(t);
        if (auto it = c.find("slowFrameMs"); it != c.end() && it->is_number())
            g_slowFrameMs = std::max(0.0, it->get<double>());
    }
    g_answer = State().dump();
    return g_answer.c_str();
}

}  // extern "C"

void UseRenderScale(Game& game, render::WindowOptions& w) {
    RenderScaleTuning tuning = ReadTuning(game);
    // The page's own cap, where the player set one, over the game's.
    const double pageCap = EM_ASM_DOUBLE({ return Number(Module.renderScaleCap) || 0; });
    if (pageCap > 0) tuning.maxScale = static_cast<float>(pageCap);
    g_scale.Configure(tuning);
    w.renderScale = &g_scale;
    w.afterFrame = [after = std::move(w.afterFrame)](int64_t frame, double seconds, int drawCalls) {
        if (after) after(frame, seconds, drawCalls);
        if (g_slowFrameMs <= 0) return;
        const double until = emscripten_get_now() + g_slowFrameMs;
        while (emscripten_get_now() < until) {
        }
    };
}

}  // namespace fc::app
#endif
