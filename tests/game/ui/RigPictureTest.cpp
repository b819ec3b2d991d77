// The rig and the views drawn: a keeper on the grass seen through the default camera of the
// game's camera rig, a serving bar over a desk and a need-paper marker over a toilet, made by the
// UIManager of the game's screen from the view templates. The bar shows in the picture where its rectangle is, over
// its desk, filled to its progress. Set ZOO_TEST_PICTURES to a folder to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/GameSetup.h"
#include "game/player/Player.h"
#include "game/player/PlayerTemplate.h"
#include "game/ui/CameraController.h"
#include "game/ui/CameraRigTemplate.h"
#include "game/ui/GameplayUiTemplate.h"
#include "game/ui/InteractView.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiTemplates.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "render/UiRenderer.h"
#include "render/VirtualCamera.h"
#include "render/gl/OffscreenContext.h"
#include "render/gl/Picture.h"
#include "ui/RectTransform.h"

namespace Game::testing {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class RigPictureTest : public ::testing::Test {
protected:
    RigPictureTest()
    {
        RegisterGameContent(engine);
        engine.GetUi().SetScreenSize({kWidth, kHeight});
        Box("Ground", platform::MeshKind::Plane, {0, 0, 0}, {40, 1, 40}, {0.47f, 0.76f, 0.36f, 1});
        desk = Box("ReceptionDesk", platform::MeshKind::Box, {3, 0.5f, 3}, {2.0f, 1.0f, 0.8f}, {0.72f, 0.52f, 0.32f, 1});
        toilet = Box("Toilet_1", platform::MeshKind::Box, {-4, 0.6f, 2}, {0.8f, 1.2f, 0.8f}, {0.9f, 0.9f, 0.95f, 1});
        player = world.Instantiate(*BuildPlayerTemplate(world))->GetComponent<Player>();

        // The rig and the screen as a level has them; the rig's controller given the player
        // before it is created, as the container gives it.
        platform::InstantiateOptions injected;
        injected.prepare = [this](platform::SceneObject& copy) { copy.GetComponent<CameraController>()->Construct(player); };
        controller = world.Instantiate(*FindOrBuildUiTemplate(world, kCameraRigTemplate), injected)->GetComponent<CameraController>();
        camera = controller->_camera.Get();
        manager = world.Instantiate(*FindOrBuildUiTemplate(world, kGameplayUiTemplate))->GetComponent<UIManager>();
    }

    platform::SceneObject* Box(const std::string& name, platform::MeshKind mesh, glm::vec3 position, glm::vec3 size,
                               glm::vec4 color)
    {
        platform::SceneObject* object = world.CreateObject(name);
        object->SetPosition(position);
        object->SetLocalScale(size);
        auto* renderer = object->AddComponent<platform::MeshRenderer>();
        renderer->mesh = mesh;
        renderer->color = color;
        return object;
    }

    platform::Picture Draw()
    {
        world3d.Draw(context.Size());
        ui2d.Draw(context.Size());
        return platform::ReadFramebuffer(kWidth, kHeight);
    }

    // The picture's pixel at a screen point (pictures count rows from the top).
    static glm::u8vec4 At(const platform::Picture& picture, glm::vec2 screen)
    {
        return picture.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    platform::OffscreenContext context{kWidth, kHeight};
    platform::Renderer world3d{engine.GetRender()};
    platform::UiRenderer ui2d{engine.GetUi(), engine.GetRender().Sprites(), &engine.GetLog()};
    platform::SceneObject* desk = nullptr;
    platform::SceneObject* toilet = nullptr;
    Player* player = nullptr;
    CameraController* controller = nullptr;
    platform::Camera* camera = nullptr;
    UIManager* manager = nullptr;
};

TEST_F(RigPictureTest, TheServingBarIsDrawnOverItsDesk_FilledToItsProgress)
{
    InteractView* bar = manager->SpawnReceptionInteractView();
    ASSERT_NE(bar, nullptr);
    bar->Setup(*desk);
    bar->UpdateInteractDisplay(0.6f);
    bar->Show();
    UIFollowObject* marker = manager->SpawnNeedPaperView();
    ASSERT_NE(marker, nullptr);
    marker->Setup(*toilet);
    marker->Show();
    for (int i = 0; i < 30; ++i) engine.Frame();

    // The camera followed the keeper, and the bar stands on its desk's screen point, raised by its offset.
    EXPECT_NEAR(camera->Owner().Position().y, player->Owner().Position().y + controller->_defaultVC->offset.y, 1e-3f);
    const glm::vec3 deskOnScreen = camera->WorldToScreenPoint(desk->Position());
    const platform::RectTransform& rect = *bar->Owner().GetComponent<platform::RectTransform>();
    const glm::vec2 pivot = rect.ScreenPosition();
    EXPECT_NEAR(pivot.x, deskOnScreen.x + bar->_offset.x * kWidth, 1.0f);
    EXPECT_NEAR(pivot.y, deskOnScreen.y + bar->_offset.y * kHeight, 1.0f);
    EXPECT_FALSE(bar->Offscreen());
    EXPECT_FALSE(marker->Offscreen());

    const platform::Picture picture = Draw();
    if (const char* folder = std::getenv("ZOO_TEST_PICTURES")) {
        std::string error;
        platform::WritePng(std::string(folder) + "/camera-rig-views.png", picture, error);
    }
    const platform::Rect onScreen = rect.ScreenRect();
    const float middle = onScreen.min.y + onScreen.size.y * 0.5f;
    const glm::u8vec4 filled = At(picture, {onScreen.min.x + onScreen.size.x * 0.3f, middle});
    const glm::u8vec4 empty = At(picture, {onScreen.min.x + onScreen.size.x * 0.85f, middle});
    EXPECT_GT(filled.g, 180) << "the green fill, left of 60%";
    EXPECT_GT(filled.g, filled.r + 60);
    EXPECT_LT(empty.r + empty.g + empty.b, 200) << "the dark track, right of 60%";
}

} // namespace
} // namespace Game::testing
