/*
 * Builds a blender and a cup under one parent, complete and started by the time the constructor
 * returns. The blender is put together while inactive, gets its fields and then its references,
 * and is switched on last; the cup has no references to wire and is built active. One frame is
 * then stepped so that both have started before a test uses them. Larger rigs derive from this one
 * and add their objects to the same world.
 */
#pragma once
// A blender with its blade, stream ends, splash particles and liquid, and a cup beside it.
#include "FinaleFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/ValueTweens.h"
#include "game/characters/Fruit.h"
#include "game/finale/Blender.h"
#include "game/finale/Cup.h"

namespace finale_test {

struct JuiceRig {
    explicit JuiceRig(const Json& blenderFields = Json::object()) {
        fc::SceneObject* bar = world().CreateObject("Juice Bar");
        fc::SceneObject* b = world().CreateObject("Blender", &bar->GetTransform());
        // Set up asleep, as a scene file is: the blender's steps run with its fields in place.
        b->SetActive(false);
        b->GetTransform().SetLocalPosition({0, 0, 10});
        blade = &world().CreateObject("Blade", &b->GetTransform())->GetTransform();
        start = &world().CreateObject("Stream Start", &b->GetTransform())->GetTransform();
        end = &world().CreateObject("Stream End", &b->GetTransform())->GetTransform();
        // Both ends of the stream sit at the same point in the blender's space, and as its
        // children they move and tip with it.
        start->SetLocalPosition({-2, 5, 0});
        end->SetLocalPosition({-2, 5, 0});
        splash = Particles(b, "Splash");
        AddLiquid(world(), &b->GetTransform());
        blender = b->AddComponent<Finale::Blender>();
        // The caller's fields go in first, so the references wired below win if both name the same
        // field.
        Edit(*blender, blenderFields);
        Wire(*blender, "blade", blade);
        Wire(*blender, "startPoint", start);
        Wire(*blender, "endPoint", end);
        b->SetActive(true);
        fc::SceneObject* c = world().CreateObject("Cup", &bar->GetTransform());
        c->GetTransform().SetLocalPosition({-6, 0, 10});
        bubbles = Particles(c, "Bubbles");
        cupLiquid = AddLiquid(world(), &c->GetTransform());
        cup = c->AddComponent<Finale::Cup>();
        tw.Frames(1);
    }

    fc::World& world() { return tw.world; }
    fc::ParticleSystem* Particles(fc::SceneObject* parent, const char* name) {
        fc::SceneObject* o = world().CreateObject(name, &parent->GetTransform());
        auto* p = o->AddComponent<fc::ParticleSystem>();
        p->playOnEnable = false;
        p->startLifetime = 0.3f;  // stopped systems finish within a frame or two of the tests' steps
        // The cup is already active when its particles are added, so the system is stopped and
        // cleared as well as having its flag turned off.
        p->Stop(true, fc::ParticleStopMode::StopEmittingAndClear);
        return p;
    }
    // Makes a new fruit at the root of the world. Its main colour is what the blender mixes from.
    Characters::GameCharacter* Fruit(fc::Color color) {
        auto* f = world().CreateObject("Fruit")->AddComponent<Characters::Fruit>();
        Edit(*f, {{"mainColor", {color.r, color.g, color.b, color.a}}});
        return f;
    }
    // Relies on the liquid the constructor put under the blender, so there is no null check.
    Finale::Liquid& BlenderLiquid() { return *blender->GetComponentInChildren<Finale::Liquid>(); }

    // The pointers below lead into this world and must not be used after the rig is gone.
    fc::test::TestWorld tw;
    Finale::Blender* blender = nullptr;
    Finale::Cup* cup = nullptr;
    Finale::Liquid* cupLiquid = nullptr;
    fc::Transform* blade = nullptr;
    fc::Transform* start = nullptr;
    fc::Transform* end = nullptr;
    fc::ParticleSystem* splash = nullptr;
    fc::ParticleSystem* bubbles = nullptr;
};

}  // namespace finale_test
