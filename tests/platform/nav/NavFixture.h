#pragma once
// A headless engine with helpers to lay out floors, obstacles and agents and to run frames;
// NavLevelTest adds the usual level: a 20 x 20 m floor centred on the origin.

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "nav/NavMeshAgent.h"
#include "nav/NavMeshObstacle.h"
#include "nav/NavMeshSurface.h"
#include "nav/NavSystem.h"

namespace platform::testing {

constexpr float kFrameSeconds = 1.0f / 60.0f;

inline glm::quat Yaw(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

class NavTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (errorsExpected) return;
        for (const LogEntry& entry : engine.Captured().Entries()) {
            EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
        }
    }

    NavMeshSurface* MakeSurface(const std::string& name, glm::vec3 centre, glm::vec2 size, int areaType = 0,
                                float yawDegrees = 0.0f)
    {
        SceneObject* object = world.CreateObject(name);
        object->SetPosition(centre);
        object->SetRotation(Yaw(yawDegrees));
        auto* surface = object->AddComponent<NavMeshSurface>();
        surface->size = size;
        surface->areaType = areaType;
        return surface;
    }

    // A box standing on the floor at `foot` (its bottom there), `size` metres, turned about y.
    NavMeshObstacle* MakeObstacle(const std::string& name, glm::vec3 foot, glm::vec3 size, float yawDegrees = 0.0f,
                                  bool enabled = true)
    {
        SceneObject* object = world.CreateObject(name);
        object->SetPosition(foot);
        object->SetRotation(Yaw(yawDegrees));
        auto* obstacle = object->AddComponent<NavMeshObstacle>();
        obstacle->center = glm::vec3(0.0f, size.y * 0.5f, 0.0f);
        obstacle->size = size;
        obstacle->SetEnabled(enabled);
        return obstacle;
    }

    NavMeshAgent* MakeAgent(const std::string& name, glm::vec3 at)
    {
        SceneObject* object = world.CreateObject(name);
        object->SetPosition(at);
        return object->AddComponent<NavMeshAgent>();
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    // Frames run until `done` holds, checked after each; the frame count, or -1 past `limit`.
    int RunUntil(const std::function<bool()>& done, int limit = 1200)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Frame();
            if (done()) return frame;
        }
        return -1;
    }

    size_t Logged(std::string_view text) const { return engine.Captured().Count(text); }

    static glm::vec3 At(const NavMeshAgent& agent) { return agent.Owner().Position(); }

    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    NavSystem& nav = engine.GetNav();
    bool errorsExpected = false;
};

class NavLevelTest : public NavTest {
protected:
    void SetUp() override { floor = MakeSurface("Floor", glm::vec3(0.0f), glm::vec2(20.0f, 20.0f)); }

    NavMeshSurface* floor = nullptr;
};

} // namespace platform::testing
