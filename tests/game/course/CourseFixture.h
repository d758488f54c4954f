#pragma once
// A level scene for the course elements, loaded from JSON written by the test (so the saved
// field names are the ones exercised), plus fruits made in code as kinematic capsules tagged
// "Player". The game events are cleared around each test.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/ContentDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/EventManager.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace coursetest {

using Json = nlohmann::json;
constexpr float kStep = 0.02f;  // one physics step per frame

// An object of the level file: name, position and components.
inline Json Obj(const std::string& name, fc::Vec3 position, Json components, Json children = Json::array()) {
    Json o = {{"name", name}, {"position", {position.x, position.y, position.z}}, {"components", components}};
    if (!children.empty()) o["children"] = children;
    return o;
}

class Course : public ::testing::Test {
protected:
    void Write(const std::string& relative, const Json& doc) { content.Write(relative, doc.dump()); }
    // Loads "Level" with these objects and runs its first frame.
    void Load(const std::vector<Json>& objects) {
        Write("scenes/Level.json", Json{{"objects", Json(objects)}});
        db = std::make_unique<fc::ContentDatabase>(tw.world, content.path);
        tw.world.LoadScene("Level");
        Step();
        for (const fc::LogEntry& e : tw.log->entries)
            if (e.level != fc::LogLevel::Info) ADD_FAILURE() << e.text;
    }
    fc::SceneObject* Find(const std::string& path) const { return tw.world.FindObject(path); }
    template <class T>
    T* Get(const std::string& path) const {
        fc::SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A fruit-sized kinematic capsule, tagged as the crowd's fruits are unless told otherwise.
    fc::SceneObject* Body(const std::string& name, fc::Vec3 position, const std::string& tag = "Player",
                          fc::Transform* parent = nullptr) {
        fc::SceneObject* o = tw.world.CreateObject(name, parent, parent ? nullptr : tw.world.GetScene("Level"));
        o->GetTransform().SetPosition(position);
        o->SetTag(tag);
        o->SetLayer(fc::LayerMask::NameToLayer("Ally"));
        o->AddComponent<fc::Rigidbody>()->SetIsKinematic(true);
        auto* c = o->AddComponent<fc::CapsuleCollider>();
        c->SetRadius(0.25f);
        c->SetHeight(1);
        return o;
    }
    void Step(int frames = 1) { tw.Frames(frames, kStep); }
    void Seconds(double s) { tw.Seconds(s, kStep); }
    // Moves a body into place and lets one physics step see it there.
    void MoveInto(fc::SceneObject* o, fc::Vec3 position) {
        o->GetTransform().SetPosition(position);
        Step();
    }

    fc::test::TestWorld tw;
    fc::test::TempContent content;
    std::unique_ptr<fc::ContentDatabase> db;
};

}  // namespace coursetest
