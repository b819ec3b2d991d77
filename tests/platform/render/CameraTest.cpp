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

// A camera keeping its width spans its field of view across a portrait screen and up a
// landscape or square one; without the flag it always spans the height.
TEST_F(CameraProjection, KeepWidthInPortrait_SpansTheWidthOnlyWhileTallerThanWide)
{
    struct Case {
        float aspect;
        bool keepWidth;
        float vertical; // degrees
    };
    const float upright = glm::degrees(2.0f * std::atan(std::tan(glm::radians(30.0f)) * 1280.0f / 720.0f));
    const Case cases[] = {
        {16.0f / 9.0f, true, 60.0f},  // landscape: as configured
        {1.0f, true, 60.0f},          // square: both rules agree
        {9.0f / 16.0f, true, upright}, // portrait: taller, so the width spans 60
        {9.0f / 16.0f, false, 60.0f}, // not asked: the height spans 60
        {0.0f, true, 60.0f},          // no screen to speak of: as configured, never infinite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aspect << (c.keepWidth ? " keeping width" : ""));
        EXPECT_NEAR(Camera::VerticalFieldOfViewFor(60.0f, c.aspect, c.keepWidth), c.vertical, 1e-3f);
    }

    // On an upright screen a point at the half-width of a 60 degree view lands on the edge.
    camera->keepWidthInPortrait = true;
    engine.GetUi().SetScreenSize({720.0f, 1280.0f});
    const float halfWidth = std::tan(glm::radians(30.0f)) * 10.0f;
    EXPECT_NEAR(camera->WorldToViewportPoint({halfWidth, 0, 10}).x, 1.0f, 1e-4f);
    EXPECT_NEAR(camera->WorldToViewportPoint({0, halfWidth * 1280.0f / 720.0f, 10}).y, 1.0f, 1e-4f);
    camera->keepWidthInPortrait = false;
    EXPECT_GT(camera->WorldToViewportPoint({halfWidth, 0, 10}).x, 1.0f) << "without it the width is narrower";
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
