#pragma once
// A headless engine with helpers to place colliders and bodies, and a listener that records
// the trigger notifications it hears as "enter:Other" and "exit:Other".

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/World.h"
#include "engine/Engine.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterController.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "physics/TriggerListener.h"

namespace platform::testing {

using Heard = std::vector<std::string>;

class TriggerRecorder : public ComponentOf<TriggerRecorder>, public TriggerListener {
public:
    TriggerRecorder() = default;
    explicit TriggerRecorder(Heard* heard) : heard(heard) {}

    Heard* heard = nullptr;
    // Runs after recording, inside the notification.
    std::function<void(Collider&, bool enter)> react;

    void OnTriggerEnter(Collider& other) override { Note("enter:", other, true); }
    void OnTriggerExit(Collider& other) override { Note("exit:", other, false); }

private:
    void Note(const char* what, Collider& other, bool enter)
    {
        if (heard) heard->push_back(what + other.Owner().Name());
        if (react) react(other, enter);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    PhysicsWorld& physics = engine.GetPhysics();

    SceneObject* Place(const std::string& name, const glm::vec3& position, SceneObject* parent = nullptr)
    {
        SceneObject* object = world.CreateObject(name, parent);
        object->SetPosition(position);
        return object;
    }

    // A static trigger box that records what it hears.
    BoxCollider* TriggerBox(const std::string& name, const glm::vec3& position, const glm::vec3& size, Heard* heard)
    {
        SceneObject* object = Place(name, position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        object->AddComponent<TriggerRecorder>(heard);
        return box;
    }

    BoxCollider* SolidBox(const std::string& name, const glm::vec3& position, const glm::vec3& size)
    {
        auto* box = Place(name, position)->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }

    // A kinematic body with a ball collider, moved by setting its transform.
    SphereCollider* KinematicBall(const std::string& name, const glm::vec3& position, float radius = 0.5f)
    {
        SceneObject* object = Place(name, position);
        object->AddComponent<Rigidbody>()->isKinematic = true;
        auto* ball = object->AddComponent<SphereCollider>();
        ball->radius = radius;
        return ball;
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
};

} // namespace platform::testing
