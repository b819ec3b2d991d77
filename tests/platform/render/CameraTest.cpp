#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "render/Camera.h"

namespace platform {
namespace {

// A camera at the origin looking along +z, on a 1280 x 720 screen (aspect 16:9), 60° tall view.
class CameraProjection : public ::testing::Test {
protected:
    CameraProjection()
    {
        engine.GetUi().SetScreenSize({1280.0f, 720.0f});
        camera = engine.GetWorld().CreateObject("Main Camera")->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
    }

    Engine engine{EngineSettings{}};
    Camera* camera = nullptr;
};

TEST_F(CameraProjection, WorldToViewport_MapsTheViewToZeroOne_RightAndUpArePositive)
{
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f; // at 10 m ahead
    const float halfWidth = halfHeight * 1280.0f / 720.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 viewport;
    };
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},
        {{halfWidth, 0, 10}, {1.0f, 0.5f, 10}},          // the right edge
        {{-halfWidth, 0, 10}, {0.0f, 0.5f, 10}},         // the left edge
        {{0, halfHeight, 10}, {0.5f, 1.0f, 10}},         // the top edge
        {{halfWidth / 2, -halfHeight / 2, 10}, {0.75f, 0.25f, 10}},
        {{0, 0, 2}, {0.5f, 0.5f, 2}},                    // z is the distance ahead
    };
    for (const Case& c : cases) {
        const glm::vec3 v = camera->WorldToViewportPoint(c.world);
        SCOPED_TRACE(testing::Message() << c.world.x << " " << c.world.y << " " << c.world.z);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
    }
}

TEST_F(CameraProjection, WorldToViewport_BehindTheCamera_IsMirroredWithNegativeDepth)
{
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f;
    const float halfWidth = halfHeight * 1280.0f / 720.0f;
    // Up and to the right, but behind: the perspective divide mirrors it to the lower left.
    const glm::vec3 v = camera->WorldToViewportPoint({halfWidth / 2, halfHeight / 2, -10});
    EXPECT_NEAR(v.x, 0.25f, 1e-4f);
    EXPECT_NEAR(v.y, 0.25f, 1e-4f);
    EXPECT_NEAR(v.z, -10.0f, 1e-4f);
}

TEST_F(CameraProjection, WorldToViewport_FollowsTheCameraAndTheScreen)
{
    // Turned a quarter right (to +x) and moved: what lies 5 m to its right is straight ahead.
    camera->Owner().SetPosition({3, 1, 0});
    camera->Owner().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    glm::vec3 v = camera->WorldToViewportPoint({8, 1, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    EXPECT_NEAR(v.z, 5.0f, 1e-4f);

    // A portrait screen: the same point off to the side moves further out across the narrower view.
    camera->Owner().SetPosition({0, 0, 0});
    camera->Owner().SetRotation(glm::quat(1, 0, 0, 0));
    const float xWide = camera->WorldToViewportPoint({2, 0, 10}).x;
    engine.GetUi().SetScreenSize({720.0f, 1280.0f});
    const float xTall = camera->WorldToViewportPoint({2, 0, 10}).x;
    EXPECT_GT(xTall, xWide);
    const glm::vec3 screen = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(screen.x, 360.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 640.0f, 1e-2f);
}

TEST_F(CameraProjection, Main_IsTheFirstEnabledMainCamera)
{
    EXPECT_EQ(Camera::Main(engine.GetWorld()), camera);
    Camera* second = engine.GetWorld().CreateObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine.GetWorld()), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine.GetWorld()), second);
    second->isMain = false;
    EXPECT_EQ(Camera::Main(engine.GetWorld()), nullptr);
}

} // namespace
} // namespace platform
