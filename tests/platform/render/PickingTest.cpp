// What lies under a screen pixel: the nearest mesh's object, by its box turned, scaled and
// placed with its object.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Picking.h"

namespace platform {
namespace {

// A camera 10 m behind the origin looking along +z on a 1280 x 720 screen.
class Picking : public ::testing::Test {
protected:
    Picking()
    {
        engine.GetUi().SetScreenSize({1280.0f, 720.0f});
        SceneObject* eye = engine.GetWorld().CreateObject("Camera");
        eye->SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Camera>();
    }

    SceneObject* Box(const std::string& name, glm::vec3 position, glm::vec3 scale, MeshKind mesh = MeshKind::Box)
    {
        SceneObject* object = engine.GetWorld().CreateObject(name);
        object->SetPosition(position);
        object->SetLocalScale(scale);
        object->AddComponent<MeshRenderer>()->mesh = mesh;
        return object;
    }

    SceneObject* At(glm::vec3 world)
    {
        return PickObject(engine.GetRender(), *camera, glm::vec2(camera->WorldToScreenPoint(world)));
    }

    Engine engine{EngineSettings{}};
    Camera* camera = nullptr;
};

TEST_F(Picking, TheNearestMeshOnTheRayWins_AndEmptySkyIsNothing)
{
    SceneObject* near = Box("Near", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    SceneObject* far = Box("Far", {0.0f, 0.0f, 5.0f}, glm::vec3(4.0f));
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}), near) << "in front of the far one";
    EXPECT_EQ(At({1.5f, 0.0f, 3.0f}), far) << "beside the near one, on the far one's face";
    EXPECT_EQ(At({0.0f, 6.0f, 5.0f}), nullptr) << "above both";
    // The order they were made in does not matter.
    SceneObject* nearer = Box("Nearer", {0.0f, 0.0f, -3.0f}, glm::vec3(0.5f));
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}), nearer);
}

TEST_F(Picking, SwitchedOffObjectsAndThoseBehindTheCamera_AreNotPicked)
{
    SceneObject* box = Box("Box", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    SceneObject* behind = Box("Behind", {0.0f, 0.0f, -20.0f}, glm::vec3(3.0f));
    box->SetActive(false);
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}), nullptr);
    box->SetActive(true);
    box->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(At({0.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_NE(At({0.0f, 0.0f, 0.0f}), behind);
}

TEST_F(Picking, TheBoxTurnsAndScalesWithItsObject)
{
    // A plank 6 m wide and 0.2 m thick, 2 m up.
    SceneObject* plank = Box("Plank", {0.0f, 2.0f, 0.0f}, {6.0f, 0.2f, 0.2f});
    const glm::vec3 nearItsEnd{2.5f, 2.0f, 0.0f};
    EXPECT_EQ(At(nearItsEnd), plank);
    EXPECT_EQ(At({0.0f, 2.4f, 0.0f}), nullptr) << "above its thin edge";
    plank->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f))); // now upright
    EXPECT_EQ(At(nearItsEnd), nullptr);
    EXPECT_EQ(At({0.0f, 4.5f, 0.0f}), plank);
}

} // namespace
} // namespace platform
