// The window's inspector overlay, headless: F3 shows and hides it, it reads the members of the
// object under the pointer and its parents, and a click pins an object until a click on nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "InspectorOverlay.h"
#include "Presenter.h"
#include "core/ComponentRegistry.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/gl/OffscreenContext.h"
#include "render/gl/Picture.h"
#include "ui/Text.h"

namespace app {
namespace {

using platform::SceneObject;

// A camera 10 m behind the origin looking along +z; a crate at the origin whose lid is a child
// model part, and a lamp to the right.
class InspectorOverlayTest : public ::testing::Test {
protected:
    // The objects go in before the overlay, and the frame at the end runs with all of them in
    // place, so each test starts from a scene that has been through one full frame.
    InspectorOverlayTest()
    {
        // The drawn test opens its context and reads its picture at this same 1280 by 720, so a
        // change here has to be made there too.
        _engine.GetUi().SetScreenSize({1280.0f, 720.0f});
        platform::World& world = _engine.GetWorld();
        SceneObject* eye = world.CreateObject("Camera");
        eye->SetPosition({0.0f, 0.0f, -10.0f});
        _camera = eye->AddComponent<platform::Camera>();

        SceneObject* crate = world.CreateObject("Crate");
        crate->AddComponent<platform::BoxCollider>()->size = {2.0f, 1.0f, 2.0f};
        SceneObject* lid = world.CreateObject("Lid", crate);
        // The crate stands at the origin, so this local position is also the lid's world position,
        // the one kLid repeats.
        lid->SetLocalPosition({0.0f, 0.5f, 0.0f});
        lid->AddComponent<platform::MeshRenderer>()->mesh = platform::MeshKind::Box;
        SceneObject* lamp = world.CreateObject("Lamp");
        lamp->SetPosition({3.0f, 0.0f, 0.0f});
        lamp->AddComponent<platform::MeshRenderer>()->mesh = platform::MeshKind::Sphere;

        _overlay = AddInspectorOverlay(_engine);
        _engine.Frame();
    }

    glm::vec2 Pixel(glm::vec3 world) const { return glm::vec2(_camera->WorldToScreenPoint(world)); }
    // The frame after the move is what lets the overlay see the new pointer position; checks made
    // before it would still read the old one.
    void PointAt(glm::vec3 world)
    {
        _engine.GetInput().MovePointer(Pixel(world));
        _engine.Frame();
    }
    // Press and release both arrive before the one frame, so a click that begins and ends between
    // two frames has to count.
    void ClickAt(glm::vec3 world)
    {
        _engine.GetInput().PressPointer(Pixel(world));
        _engine.GetInput().ReleasePointer();
        _engine.Frame();
    }
    std::string Shown() const { return _overlay->text->text; }
    bool PanelOn() const { return _overlay->panel->ActiveSelf(); }

    static platform::EngineSettings Settings()
    {
        platform::EngineSettings settings;
        settings.assetsDir = std::filesystem::path(ZOO_SOURCE_DIR) / "assets"; // the font
        return settings;
    }

    platform::Engine _engine{Settings()};
    platform::Camera* _camera = nullptr;
    InspectorOverlay* _overlay = nullptr;
    // These points repeat positions set in the constructor and do not follow an object that a test
    // moves. No object is placed at kSky.
    const glm::vec3 kLid{0.0f, 0.5f, 0.0f};
    const glm::vec3 kLamp{3.0f, 0.0f, 0.0f};
    const glm::vec3 kSky{0.0f, 4.0f, 0.0f};
};

TEST_F(InspectorOverlayTest, F3_ShowsAndHides_AndHiddenItReadsNothing)
{
    // The pointer is on the lid while the panel is hidden, so the null below comes from the
    // overlay being off and not from an empty spot.
    PointAt(kLid);
    EXPECT_FALSE(PanelOn());
    EXPECT_EQ(_overlay->Showing(), nullptr);
    _overlay->Toggle();
    PointAt(kLid);
    EXPECT_TRUE(PanelOn());
    EXPECT_EQ(_overlay->Showing(), _engine.GetWorld().Find("Crate/Lid"));
    _overlay->Toggle();
    // No frame runs after the second Toggle, so the panel and the shown object have to go at once.
    EXPECT_FALSE(PanelOn());
    EXPECT_EQ(_overlay->Showing(), nullptr);
}

TEST_F(InspectorOverlayTest, ShowsThePartUnderThePointer_ThenItsParentsComponents)
{
    _overlay->Toggle();
    PointAt(kLid);
    const std::string text = Shown();
    // Searching backwards from position 0 can match only at the start of the text, which makes
    // this a "starts with" check.
    EXPECT_EQ(text.rfind("Crate/Lid\n  Transform: LocalPosition = [0, 0.5, 0];", 0), 0u) << text;
    EXPECT_NE(text.find("  MeshRenderer: mesh = Box;"), std::string::npos) << text;
    // The leading line break ties "Crate" to a line of its own, and the collider following
    // directly leaves no room for a Transform line between them.
    EXPECT_NE(text.find("\nCrate\n  BoxCollider: isTrigger = false; center = [0, 0, 0]; size = [2, 1, 2];"), std::string::npos)
        << "the parent's components, without its Transform\n" << text;

    PointAt(kLamp);
    EXPECT_EQ(Shown().rfind("Lamp\n", 0), 0u) << Shown();
    EXPECT_NE(Shown().find("mesh = Sphere;"), std::string::npos) << Shown();
    PointAt(kSky);
    EXPECT_EQ(_overlay->Showing(), nullptr);
    EXPECT_NE(Shown().find("Nothing under the pointer"), std::string::npos) << Shown();
}

TEST_F(InspectorOverlayTest, AClickPins_TheValuesStayLive_AClickOnNothingLetsGo)
{
    _overlay->Toggle();
    ClickAt(kLamp);
    PointAt(kLid);
    EXPECT_EQ(_overlay->Pinned(), _engine.GetWorld().Find("Lamp"));
    EXPECT_EQ(Shown().rfind("Lamp (pinned)\n", 0), 0u) << Shown();

    _engine.GetWorld().Find("Lamp")->SetLocalPosition({3.0f, 0.0f, 1.0f});
    // The pointer still rests on the lid here, so the new position can only come from reading the
    // pinned lamp again.
    _engine.Frame();
    EXPECT_NE(Shown().find("LocalPosition = [3, 0, 1];"), std::string::npos) << "read afresh each frame\n" << Shown();

    ClickAt(kSky);
    EXPECT_EQ(_overlay->Pinned(), nullptr);
    PointAt(kLid);
    EXPECT_EQ(_overlay->Showing(), _engine.GetWorld().Find("Crate/Lid"));
}

TEST_F(InspectorOverlayTest, ALongReading_IsCutAtTheLineLimit)
{
    platform::World& world = _engine.GetWorld();
    SceneObject* parent = world.Find("Crate");
    // With the crate's own collider that makes kMaxLines + 1 of them, enough to pass the limit
    // before the lid's lines are counted.
    for (int i = 0; i < InspectorOverlay::kMaxLines; ++i) parent->AddComponent<platform::BoxCollider>();
    const std::string text = InspectorText(world.ComponentTypes(), *world.Find("Crate/Lid"), false);
    // The count starts at 1 because line breaks only separate lines: three lines hold two breaks.
    // A break at the very end would count as one line more.
    size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    // The total is exactly the limit, so the "more lines" notice takes one of the allowed lines
    // and does not come on top of them.
    EXPECT_EQ(lines, static_cast<size_t>(InspectorOverlay::kMaxLines));
    EXPECT_NE(text.find("more lines"), std::string::npos) << text;
}

// Drawn, the panel darkens the left edge from top to bottom, holds light text, and leaves the
// rest of the screen to the game.
TEST_F(InspectorOverlayTest, Drawn_APanelDownTheLeftWithTheReading)
{
    _overlay->Toggle();
    PointAt(kLamp);
    // Drawing and reading back need a current GL context, so this comes before the presenter and
    // has to outlive it.
    platform::OffscreenContext context(1280, 720);
    Presenter presenter(_engine);
    presenter.Draw({1280, 720});
    const platform::Picture picture = platform::ReadFramebuffer(1280, 720);
    const glm::u8vec4 sky = picture.At(1200, 360);
    int light = 0;
    for (int y = 0; y < 720; y += 4) {
        const glm::u8vec4 left = picture.At(642, y); // right of the text's inset
        // Twelve pixels at the top and bottom are left out, so the rows compared run from 16 to
        // 704.
        if (y > 12 && y < 708) {
            // The subtraction is done in int, so a dark sky gives a negative bound and does not
            // wrap round.
            EXPECT_LT(left.b, sky.b - 60) << "the panel at y " << y;
        }
        for (int x = 20; x < 640; x += 2) light += picture.At(x, y).r > 200 ? 1 : 0;
    }
    EXPECT_GT(light, 50) << "the text on the panel";
    // The match is exact, so the background must have one colour at both sampled points.
    EXPECT_EQ(picture.At(1000, 100), sky) << "the game beside it";
}

} // namespace
} // namespace app
