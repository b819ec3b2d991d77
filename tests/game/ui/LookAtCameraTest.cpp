// A world object that faces the main camera each frame, upright, and keeps its facing where
// upright facing has no answer (the camera straight above it).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ViewsFixture.h"
#include "game/ui/LookAtCamera.h"

namespace Game::testing {
namespace {

// Places a sign at a fixed spot, moves the main camera's object around it and checks the sign's
// axes or rotation after a frame, since the turn happens during the frame and not when the camera
// moves.
class LookAtCameraTest : public ViewsTest {
protected:
    LookAtCameraTest()
    {
        sign = world.CreateObject("Sign");
        sign->SetPosition({2.0f, 1.0f, 4.0f});
        sign->AddComponent<LookAtCamera>();
    }
    platform::SceneObject* sign = nullptr;
};

TEST_F(LookAtCameraTest, FacesTheCameraUpright_AsTheCameraMoves)
{
    for (const glm::vec3 cameraAt : {glm::vec3(0.0f, 9.0f, -7.5f), glm::vec3(-6.0f, 3.0f, 10.0f)}) {
        camera->Owner().SetPosition(cameraAt);
        Frames(1);
        const glm::vec3 toCamera = glm::normalize(cameraAt - sign->Position());
        EXPECT_GT(glm::dot(sign->Forward(), toCamera), 0.9999f);
        EXPECT_NEAR(sign->Right().y, 0.0f, 1e-5f) << "no roll: world up stays up";
        EXPECT_GT(sign->Up().y, 0.0f);
    }
}

TEST_F(LookAtCameraTest, CameraStraightAbove_KeepsItsFacing)
{
    // A camera at the sign's own height gives it a definite facing along negative x, to be
    // compared with later.
    camera->Owner().SetPosition({-6.0f, 1.0f, 4.0f});
    Frames(1);
    const glm::quat facing = sign->Rotation();
    // Sharing the sign's x and z leaves no horizontal direction to turn towards.
    camera->Owner().SetPosition({2.0f, 20.0f, 4.0f});
    Frames(1);
    // The absolute value is needed because a quaternion and its negation are the same rotation.
    EXPECT_GT(std::abs(glm::dot(sign->Rotation(), facing)), 0.99999f);
}

TEST_F(LookAtCameraTest, ACameraThatComesLater_IsFound)
{
    // The main camera goes off before the component is created, so a lookup made only at creation
    // would find nothing.
    camera->Owner().SetActive(false);
    platform::SceneObject* late = world.CreateObject("Late");
    late->SetActive(false);
    late->AddComponent<LookAtCamera>();
    late->SetActive(true); // created with no main camera
    Frames(1);
    camera->Owner().SetPosition({12.0f, 0.0f, 0.0f});
    camera->Owner().SetActive(true);
    Frames(1);
    EXPECT_GT(glm::dot(late->Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.9999f);
}

} // namespace
} // namespace Game::testing
