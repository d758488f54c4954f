// Scenes built ahead of their loads: the next level is read, parsed, made and prepared in the
// spare time of the frames before it is asked for, so that its load only takes the objects over.
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/data/ContentDatabase.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace fc {

namespace {

// Scenes kept built ahead at most: the next level and its environment, and the current ones
// for a retry.
constexpr size_t kMaxPrepared = 4;

// Holds back what the frame thread logs while a scene is made ahead; other threads' lines
// (the saved preferences' writer) go on as usual.
class HeldLines final : public LogSink {
public:
    explicit HeldLines(std::vector<std::shared_ptr<LogSink>>& passOn) : _passOn(passOn) {}
    void Write(const LogEntry& entry) override {
        if (std::this_thread::get_id() == _thread) {
            held.push_back(entry);
            return;
        }
        for (auto& s : _passOn) s->Write(entry);
    }
    std::vector<LogEntry> held;

private:
    std::vector<std::shared_ptr<LogSink>>& _passOn;
    std::thread::id _thread = std::this_thread::get_id();
};

void Remove(std::vector<std::string>& list, const std::string& name) {
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}

}  // namespace

void ContentDatabase::Prepare(const std::string& name, bool urgent) {
    auto it = _prepared.find(name);
    if (it != _prepared.end() && it->second->contentRevision != _contentRevision) {
        _prepared.erase(it);
        it = _prepared.end();
    }
    if (it == _prepared.end()) {
        auto p = std::make_unique<Preparation>();
        p->contentRevision = _contentRevision;
        it = _prepared.emplace(name, std::move(p)).first;
    }
    Remove(_prepareAsked, name);
    _prepareAsked.push_back(name);
    while (_prepareAsked.size() > kMaxPrepared) {
        _prepared.erase(_prepareAsked.front());
        Remove(_prepareQueue, _prepareAsked.front());
        _prepareAsked.erase(_prepareAsked.begin());
    }
    Remove(_prepareQueue, name);
    Preparation::Stage stage = it->second->stage;
    if (stage == Preparation::Stage::Done || stage == Preparation::Stage::Failed) return;
    if (urgent)
        _prepareQueue.insert(_prepareQueue.begin(), name);
    else
        _prepareQueue.push_back(name);
}

bool ContentDatabase::IsPrepared(const std::string& name) const {
    auto it = _prepared.find(name);
    return it != _prepared.end() && it->second->stage == Preparation::Stage::Done &&
           it->second->contentRevision == _contentRevision;
}

std::unique_ptr<ContentDatabase::Preparation> ContentDatabase::TakePreparation(const std::string& name) {
    auto it = _prepared.find(name);
    if (it == _prepared.end()) return nullptr;
    std::unique_ptr<Preparation> p = std::move(it->second);
    _prepared.erase(it);
    Remove(_prepareQueue, name);
    Remove(_prepareAsked, name);
    return p;
}

void ContentDatabase::ContinuePreparing(double seconds) {
    if (_prepareQueue.empty() || seconds <= 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::shared_ptr<LogSink>> sinks;
    auto held = std::make_shared<HeldLines>(sinks);
    sinks = Log::Main().ReplaceSinks({held});
    // At least one piece, so that a short share still gets on.
    for (bool first = true; !_prepareQueue.empty() && (first || Clock::now() < until); first = false) {
        const std::string name = _prepareQueue.front();
        Preparation& p = *_prepared.at(name);
        bool more = PrepareStep(name, p);
        p.lines.insert(p.lines.end(), held->held.begin(), held->held.end());
        held->held.clear();
        if (!more) _prepareQueue.erase(_prepareQueue.begin());
    }
    Log::Main().ReplaceSinks(std::move(sinks));
}

bool ContentDatabase::PrepareStep(const std::string& name, Preparation& p) {
    using Stage = Preparation::Stage;
    switch (p.stage) {
        case Stage::Document: {
            std::string problem;
            // A scene that cannot be read is left to its load, which says why.
            if (!SceneReadable(name, problem)) {
                p.stage = Stage::Failed;
                return false;
            }
            p.doc = SceneDocument(name, p.file);
            if (!p.doc) {
                p.stage = Stage::Failed;
                return false;
            }
            p.scene = std::make_unique<Scene>(&_world, name, true);
            p.errors = std::make_unique<DataErrors>(p.file);
            p.reader = std::make_unique<ObjectReader>(*p.doc, *p.scene, nullptr, *p.errors, PathLoader());
            p.stage = Stage::Objects;
            return true;
        }
        case Stage::Objects:
            if (!p.reader->Step()) {
                p.reader.reset();
                p.stage = Stage::Steps;
            }
            return true;
        case Stage::Steps: {
            const auto& objects = p.scene->AllObjects();
            while (p.object < objects.size() && p.component >= objects[p.object]->Components().size()) {
                ++p.object;
                p.component = 0;
            }
            if (p.object >= objects.size()) {
                p.stage = Stage::Done;
                return false;
            }
            objects[p.object]->Components()[p.component++]->OnPrepare();
            return true;
        }
        case Stage::Done:
        case Stage::Failed: return false;
    }
    return false;
}

}  // namespace fc
