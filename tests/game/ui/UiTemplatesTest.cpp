// The camera rig and the gameplay screen as a level gets them: copies of their templates in a
// scene whose container gives the rig the player and binds the rig's controller for the rooms.
// Each shot of the rig keeps its target in the middle of the view at its distance, the side
// shots turned to their side; the copy works on its own parts, never the template's; and the
// screen's manager shows its page and makes views under its own container.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "di/Container.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/haptics/VibroManager.h"
#include "engine/Engine.h"
#include "game/GameSetup.h"
#include "game/art/Layers.h"
#include "game/level/LevelSettings.h"
#include "game/player/Player.h"
#include "game/player/PlayerTemplate.h"
#include "game/scenario/PlayerCommands.h"
#include "game/ui/CameraController.h"
#include "game/ui/CameraRigTemplate.h"
#include "game/ui/GameplayUiTemplate.h"
#include "game/ui/PageAviaryUpgrade.h"
#include "game/ui/RoomCameraController.h"
#include "game/ui/SettingsCorner.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiTemplates.h"
#include "game/ui/ViewTemplates.h"
#include "game/zoo/ZooInfo.h"
#include "pages/Page_ORV.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "render/RenderLayers.h"
#include "render/VirtualCamera.h"
#include "scenario/Scenario.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui_library/buttons/SimpleSettingsButton.h"
#include "support/RunScript.h"

namespace Game::testing {
namespace {

constexpr int kSettleFrames = 90; // 1.5 s: past the rig's 0.8 s blend and its follow damping

class UiTemplatesTest : public ::testing::Test {
protected:
    UiTemplatesTest()
    {
        RegisterGameContent(engine);
    }

    struct RoomSetup {
        std::string name;
        RoomCameraController::ERoomCameraSide side;
        glm::vec3 center;
    };
    // The scene "Game" as a level builds it: the rig, the screen, the rooms' camera volumes and
    // the player from its template (at the origin), all injected by the container.
    void LoadScene(std::vector<RoomSetup> rooms = {})
    {
        world.RegisterScene("Game", [this, rooms](platform::SceneBuild& build) {
            auto container = std::make_unique<platform::Container>(build.world);
            platform::SceneObject* rigCopy = build.world.Instantiate(*FindOrBuildUiTemplate(build.world, kCameraRigTemplate));
            platform::SceneObject* screenCopy = build.world.Instantiate(*FindOrBuildUiTemplate(build.world, kGameplayUiTemplate));
            container->BindFromTemplate<Player>(*BuildPlayerTemplate(build.world));
            container->BindInstance(rigCopy->GetComponent<CameraController>());
            container->BindInstance(screenCopy->GetComponent<UIManager>());
            container->BindInstance(build.world.CreateObject("Zoo")->AddComponent<ZooInfo>()); // the screen's stars
            container->BindInstance(&settings);
            for (const RoomSetup& setup : rooms) {
                platform::SceneObject* room = build.world.CreateObject(setup.name);
                room->SetPosition(setup.center);
                auto* box = room->AddComponent<platform::BoxCollider>();
                box->isTrigger = true;
                box->size = {4.0f, 4.0f, 4.0f};
                room->AddComponent<RoomCameraController>()->_cameraSide = setup.side;
            }
            build.services = std::move(container);
        });
        world.LoadScene("Game");
        rig = world.Find(kCameraRigTemplate)->GetComponent<CameraController>();
        screen = world.Find(kGameplayUiTemplate)->GetComponent<UIManager>();
        player = world.Find("Player")->GetComponent<Player>();
        camera = world.Find("CameraRig/Main Camera")->GetComponent<platform::Camera>();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    // A press and release at the middle of the named part of the gameplay page, as `tap` does,
    // and the frame that delivers it.
    void Tap(const std::string& part)
    {
        const platform::RectTransform* rect = Part(part).GetComponent<platform::RectTransform>();
        ASSERT_NE(rect, nullptr) << part;
        engine.GetInput().PressPointer(rect->ScreenCenter());
        engine.GetInput().ReleasePointer();
        Frames(1);
    }
    platform::SceneObject& Part(const std::string& path) const
    {
        const std::string page = std::string(kGameplayUiTemplate) + "/GameplayPage";
        platform::SceneObject* part = world.Find(path.empty() ? page : page + "/" + path);
        EXPECT_NE(part, nullptr) << path;
        return part ? *part : screen->Owner();
    }
    platform::Rect ScreenRect(const std::string& path) const
    {
        return Part(path).GetComponent<platform::RectTransform>()->ScreenRect();
    }

    std::string Live() const
    {
        const platform::VirtualCamera* live = rig->LiveCamera();
        return live ? live->Owner().Name() : "none";
    }

    LevelSettings settings; // bound for the zoo registry the screen's stars read; outlives the scene
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    CameraController* rig = nullptr;
    UIManager* screen = nullptr;
    Player* player = nullptr;
    platform::Camera* camera = nullptr;
};

TEST_F(UiTemplatesTest, RigCopy_WorksOnItsOwnParts_WithTheInjectedPlayer)
{
    LoadScene();
    ASSERT_EQ(platform::Camera::Main(world), camera);
    Frames(2);
    EXPECT_EQ(Live(), "DefaultVC");
    platform::SceneObject& copy = rig->Owner();
    for (const auto* vc : {rig->_defaultVC.Get(), rig->_rightSideVC.Get(), rig->_leftSideVC.Get(),
                           rig->_focusVC.Get(), rig->_aviaryVC.Get()}) {
        ASSERT_NE(vc, nullptr);
        EXPECT_EQ(vc->Owner().Parent(), &copy) << vc->Owner().Name() << ": the copy's own, not the template's";
    }
    EXPECT_EQ(rig->_camera.Get(), camera);
    for (const auto* vc : {rig->_defaultVC.Get(), rig->_rightSideVC.Get(), rig->_leftSideVC.Get()}) {
        EXPECT_EQ(vc->follow.Get(), &player->Owner()) << vc->Owner().Name();
    }
    const CameraController* original = world.FindTemplate(kCameraRigTemplate)->GetComponent<CameraController>();
    EXPECT_EQ(original->_defaultVC->follow.Get(), nullptr) << "the template is left as it was";
}

// Each shot, switched on the way the game switches it, alone with the default camera under it.
struct ShotCase {
    std::string name;
    std::string live;
    float distance;   // metres from the target
    float sideways;   // the sign of the view's x: + looks right, - left, 0 straight on
};

TEST_F(UiTemplatesTest, EachShotPutsItsTargetInTheMiddleOfTheView)
{
    LoadScene();
    platform::SceneObject* aviary = world.CreateObject("Aviary_1");
    aviary->SetPosition({6.0f, 0.0f, 9.0f});
    const std::vector<ShotCase> shots{
        {"default", "DefaultVC", 13.0f, 0.0f},
        {"right side", "RightSideVC", 13.0f, 1.0f},
        {"left side", "LeftSideVC", 13.0f, -1.0f},
        {"focus", "FocusVC", 10.0f, 0.0f},
        {"aviary", "AviaryVC", 11.0f, 0.0f},
    };
    for (const ShotCase& shot : shots) {
        SCOPED_TRACE(shot.name);
        rig->SetDefaultCamera();
        rig->DisableAviaryCamera();
        platform::SceneObject* target = &player->Owner();
        if (shot.live == "RightSideVC") rig->SetRightSideCamera();
        if (shot.live == "LeftSideVC") rig->SetLeftSideCamera();
        if (shot.live == "FocusVC") rig->FocusOnTarget(*(target = aviary), 2.0f);
        if (shot.live == "AviaryVC") rig->EnableAviaryCamera(*(target = aviary));
        Frames(kSettleFrames / 2);
        EXPECT_EQ(Live(), shot.live);
        Frames(kSettleFrames / 2);
        const glm::vec3 onView = camera->WorldToViewportPoint(target->Position());
        EXPECT_NEAR(onView.x, 0.5f, 0.01f);
        EXPECT_NEAR(onView.y, 0.5f, 0.01f);
        EXPECT_NEAR(glm::distance(camera->Owner().Position(), target->Position()), shot.distance, 0.05f);
        const float lookingRight = camera->Owner().Forward().x;
        if (shot.sideways == 0.0f) EXPECT_NEAR(lookingRight, 0.0f, 1e-4f);
        else EXPECT_GT(lookingRight * shot.sideways, 0.2f);
        Frames(kSettleFrames); // the focus is over before the next shot
    }
}

TEST_F(UiTemplatesTest, Priorities_AviaryOverFocusOverSideOverDefault)
{
    LoadScene({{"RightRoom", RoomCameraController::ERoomCameraSide::RightSide, glm::vec3(0.0f)}});
    platform::SceneObject* aviary = world.CreateObject("Aviary_1");
    aviary->SetPosition({6.0f, 0.0f, 9.0f});
    Frames(2);
    EXPECT_EQ(Live(), "RightSideVC") << "the room's volume got the copy's controller from the container";
    rig->FocusOnTarget(*aviary, 5.0f);
    Frames(1);
    EXPECT_EQ(Live(), "FocusVC");
    rig->EnableAviaryCamera(*aviary);
    Frames(1);
    EXPECT_EQ(Live(), "AviaryVC");
    rig->DisableAviaryCamera();
    Frames(1);
    EXPECT_EQ(Live(), "FocusVC");
}

TEST_F(UiTemplatesTest, TheAviaryViewLeavesOutItsIgnoredLayer_OnlyWhileOn)
{
    LoadScene();
    const int ignored = world.LayerFromName(kAviaryCameraIgnoreLayer);
    ASSERT_GE(ignored, 0);
    EXPECT_EQ(camera->cullingMask, platform::kEverything);
    rig->EnableAviaryCamera(*world.CreateObject("Aviary_1"));
    EXPECT_FALSE(platform::MaskHas(camera->cullingMask, ignored));
    EXPECT_TRUE(platform::MaskHas(camera->cullingMask, platform::LayerTable::kDefault));
    EXPECT_TRUE(platform::MaskHas(camera->cullingMask, platform::LayerTable::kUi));
    rig->DisableAviaryCamera();
    EXPECT_EQ(camera->cullingMask, platform::kEverything);
}

TEST_F(UiTemplatesTest, ScreenCopy_ShowsItsPage_AndMakesViewsUnderItsOwnContainer)
{
    LoadScene();
    Frames(2);
    platform::SceneObject& copy = screen->Owner();
    ASSERT_EQ(copy.Children().size(), 3u);
    EXPECT_EQ(copy.Children()[0]->Name(), "Views") << "drawn first, under the pages";
    EXPECT_EQ(copy.Children()[1]->Name(), "GameplayPage");
    EXPECT_EQ(copy.Children()[2]->Name(), "AviaryUpgradePage");
    Orvella::Page_ORV* page = screen->_gameplayPage.Get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(&page->Owner(), copy.Children()[1]);
    EXPECT_TRUE(page->Owner().ActiveSelf());
    EXPECT_EQ(page->Status(), Orvella::PageStatus_ORV::Shown);
    PageAviaryUpgrade* upgradePage = screen->_aviaryUpgradePage.Get();
    ASSERT_NE(upgradePage, nullptr);
    EXPECT_EQ(&upgradePage->Owner(), copy.Children()[2]);
    EXPECT_FALSE(upgradePage->Owner().ActiveSelf());
    EXPECT_EQ(upgradePage->Status(), Orvella::PageStatus_ORV::Hidden);

    UIFollowObject* views[] = {screen->SpawnAviaryInteractView(), screen->SpawnReceptionInteractView(),
                               screen->SpawnNeedPaperView()};
    for (UIFollowObject* view : views) {
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Owner().Parent(), copy.Children()[0]);
    }
    // A bar follows the keeper through the rig's camera.
    views[1]->Setup(player->Owner());
    views[1]->Show();
    Frames(kSettleFrames);
    EXPECT_FALSE(views[1]->Offscreen());
    EXPECT_NEAR(views[1]->Placement().x, 0.5f, 0.01f);
}

// `expect camera` reads the live camera through the rig's CameraController, by name or path.
TEST_F(UiTemplatesTest, ExpectCamera_FollowsTheRigIntoASideRoom)
{
    LoadScene({{"LeftRoom", RoomCameraController::ERoomCameraSide::LeftSide, {8.0f, 0.0f, 0.0f}}});
    platform::ScenarioCommands commands;
    platform::AddCoreCommands(commands);
    AddPlayerCommands(commands);
    std::string failure;
    EXPECT_EQ(testing_support::RunScript(engine, commands,
                                         "frames 2\n"
                                         "expect camera DefaultVC\n"
                                         "walk LeftRoom\n"
                                         "expect camera LeftSideVC\n"
                                         "expect camera CameraRig/LeftSideVC\n"
                                         "expect get CameraRig CameraController.LiveCamera == LeftSideVC\n",
                                         failure),
              0)
        << failure;
    EXPECT_EQ(testing_support::RunScript(engine, commands, "expect camera DefaultVC\n", failure), 1);
    EXPECT_NE(failure.find("CameraRig/LeftSideVC"), std::string::npos) << failure;
}

TEST(UiTemplates, EachIsBuiltOnce_AndUnknownNamesHaveNone)
{
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    RegisterGameContent(engine);
    platform::SceneObject* marker = FindOrBuildUiTemplate(world, kNeedPaperViewTemplate);
    ASSERT_NE(marker, nullptr);
    platform::SceneObject* screen = FindOrBuildUiTemplate(world, kGameplayUiTemplate);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<UIManager>()->_needPaperViewPrefab->Owner().Id(), marker->Id())
        << "the screen uses the marker template already there";
    EXPECT_EQ(FindOrBuildUiTemplate(world, kGameplayUiTemplate), screen);
    EXPECT_EQ(FindOrBuildUiTemplate(world, kCameraRigTemplate), FindOrBuildUiTemplate(world, kCameraRigTemplate));
    const auto& all = world.Templates();
    for (const char* name : {kCameraRigTemplate, kGameplayUiTemplate, kAviaryInteractViewTemplate,
                             kReceptionInteractViewTemplate, kNeedPaperViewTemplate}) {
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [name](const platform::SceneObject* t) { return t->Name() == name; }), 1)
            << name;
    }
    EXPECT_EQ(FindOrBuildUiTemplate(world, "Reception"), nullptr);
}

// The settings corner: the gear unfolds the three switches and folds them back; each switch,
// tapped by its path as `tap` does, flips its own setting and shows it off by a dimmed icon and
// a cross, and no other.
TEST_F(UiTemplatesTest, SettingsCorner_GearUnfoldsTheSwitches_EachFlipsOnlyItsOwnSetting)
{
    LoadScene();
    Frames(2);
    auto* gear = Part("Settings/Gear").GetComponent<Sendrik::UI::Buttons::SimpleSettingsButton>();
    ASSERT_NE(gear, nullptr);
    platform::SceneObject& panel = Part("Settings/Panel");
    EXPECT_FALSE(gear->IsShown());
    EXPECT_EQ(panel.LocalScale().x, 0.0f) << "folded from the start";
    Tap("Settings/Panel/Music");
    Tovrin::IAudioGroup* music = Tovrin::AudioGroupManager::Instance()->MusicGroup();
    EXPECT_FALSE(music->Settings().Mute()) << "a folded switch takes no tap";

    const auto gearTurn = [this] { return glm::degrees(glm::eulerAngles(Part("Settings/Gear/Icon").LocalRotation())).z; };
    Tap("Settings/Gear");
    Frames(60); // past the cascade (0.25 s + three entries a tenth apart)
    EXPECT_TRUE(gear->IsShown());
    EXPECT_EQ(panel.LocalScale().x, 1.0f);
    EXPECT_NEAR(gearTurn(), -90.0f, 0.5f) << "the gear's icon turned a quarter as it opened";
    for (const char* name : {"Sound", "Music", "Vibration"}) {
        EXPECT_EQ(Part(std::string("Settings/Panel/") + name).GetComponent<platform::RectTransform>()->sizeDelta,
                  glm::vec2(kSettingsEntrySize))
            << name;
    }

    Tovrin::IAudioGroup* sound = Tovrin::AudioGroupManager::Instance()->DefaultGroup();
    Tovrin::IVibroManager* vibration = Tovrin::VibroManager::Instance();
    const bool vibrationBefore = vibration->Enabled();
    Tap("Settings/Panel/Music");
    EXPECT_TRUE(music->Settings().Mute());
    EXPECT_FALSE(sound->Settings().Mute());
    EXPECT_EQ(vibration->Enabled(), vibrationBefore);
    EXPECT_FALSE(Part("Settings/Panel/Music").GetComponent<platform::Toggle>()->IsOn());
    EXPECT_FALSE(Part("Settings/Panel/Music/Icon").GetComponent<platform::Image>()->Enabled()) << "only the dim icon";
    EXPECT_EQ(Part("Settings/Panel/Music/Badge/Mark").GetComponent<platform::Image>()->sprite, "icon.cross");
    EXPECT_EQ(Part("Settings/Panel/Sound/Badge/Mark").GetComponent<platform::Image>()->sprite, "icon.check");

    Tap("Settings/Panel/Sound");
    EXPECT_TRUE(sound->Settings().Mute());
    Tap("Settings/Panel/Music");
    EXPECT_FALSE(music->Settings().Mute()) << "a second tap gives the music back";
    EXPECT_TRUE(Part("Settings/Panel/Music/Icon").GetComponent<platform::Image>()->Enabled());
    Tap("Settings/Panel/Vibration");
    EXPECT_NE(vibration->Enabled(), vibrationBefore);
    EXPECT_EQ(Part("Settings/Panel/Vibration").GetComponent<platform::Toggle>()->IsOn(), vibration->Enabled());
    EXPECT_FALSE(engine.GetInput().GetJoystick().Held()) << "taps on the corner never move the keeper";

    Tap("Settings/Gear");
    Frames(60);
    EXPECT_FALSE(gear->IsShown());
    EXPECT_EQ(panel.LocalScale().x, 0.0f);
    EXPECT_NEAR(gearTurn(), 0.0f, 0.5f) << "and back as it closed";
}

// The gameplay page on landscape and portrait screens, the settings corner open: the counters,
// the gear, its switches and a joystick pressed on free screen each lie inside the screen and
// clear of one another, the bottom middle is left free for the pages shown over it, and every
// label is drawn at a readable size.
class GameplayLayoutTest : public UiTemplatesTest, public ::testing::WithParamInterface<glm::vec2> {};

bool Overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

TEST_P(GameplayLayoutTest, PartsStayOnScreenApartAndReadable)
{
    const glm::vec2 size = GetParam();
    engine.GetUi().SetScreenSize(size);
    LoadScene();
    Frames(2);
    Tap("Settings/Gear");
    Frames(60);
    const float scale = platform::Canvas::ScaleFactorFor(size);

    // A press in the middle of the screen's lower half, where a thumb steers.
    const glm::vec2 press{size.x * 0.5f, size.y * 0.25f};
    engine.GetInput().PressPointer(press);
    Frames(1);
    const platform::JoystickState& stick = engine.GetInput().GetJoystick().State();
    ASSERT_TRUE(stick.visible) << "the middle of the screen is free";
    const platform::Rect joystick{stick.baseCenter - glm::vec2(stick.radius), glm::vec2(2.0f * stick.radius)};

    const std::vector<std::pair<std::string, platform::Rect>> parts{
        {"wallet", ScreenRect("MoneyCounter")},
        {"stars", ScreenRect("StarsCounter")},
        {"gear", ScreenRect("Settings/Gear")},
        {"switches", ScreenRect("Settings/Panel")},
        {"joystick", joystick},
    };
    const platform::Rect screenRect{{0.0f, 0.0f}, size};
    // The upgrade page's cards: at most 700 units wide, standing on the bottom middle.
    const glm::vec2 cards = glm::vec2(700.0f, 260.0f) * scale;
    const platform::Rect bottomMiddle{{(size.x - cards.x) * 0.5f, 0.0f}, cards};
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto& [name, rect] = parts[i];
        SCOPED_TRACE(name);
        EXPECT_TRUE(screenRect.Contains(rect.min) && screenRect.Contains(rect.Max()))
            << rect.min.x << "," << rect.min.y << " to " << rect.Max().x << "," << rect.Max().y;
        for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(Overlap(rect, parts[j].second)) << parts[j].first;
        if (name != "joystick") {
            EXPECT_FALSE(Overlap(rect, bottomMiddle)) << "the bottom middle";
        }
    }
    for (const platform::Text* label : Part("").GetComponentsInChildren<platform::Text>(true)) {
        EXPECT_GE(label->fontSize * scale, 20.0f) << label->Owner().Path() << ": pixels high";
    }
    engine.GetInput().ReleasePointer();
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, GameplayLayoutTest,
                         ::testing::Values(glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(1920, 1080),
                                           glm::vec2(1080, 2400), glm::vec2(2560, 1080), glm::vec2(1536, 2048)),
                         [](const ::testing::TestParamInfo<glm::vec2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

} // namespace
} // namespace Game::testing
