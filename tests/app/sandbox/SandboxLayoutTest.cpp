// The sandbox's screen texts on windows of every shape: apart, inside the screen, their glyphs
// inside their rectangles, and large enough on screen to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Composition.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "render/Font.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace app {
namespace {

constexpr float kReadablePixels = 16.0f; // the smallest text height on screen we accept

struct PlacedText {
    std::string path;
    platform::Rect screen; // pixels
    glm::vec2 glyphs;      // the text's measured block, in its rectangle's own units
    glm::vec2 room;        // its rectangle, in its own units
    float pixelSize;       // the font size on screen
};

class SandboxLayoutTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    static void SetUpTestSuite() { font = new platform::Font(platform::FindFontFamily(platform::kDefaultFontFamily)); }
    static void TearDownTestSuite()
    {
        delete font;
        font = nullptr;
    }

    // Every text of the sandbox's interface after a few frames on a screen of `size` pixels.
    std::vector<PlacedText> TextsOn(glm::vec2 size)
    {
        engine.GetUi().SetScreenSize(size);
        RegisterScenes(engine);
        engine.GetWorld().LoadScene("Sandbox");
        for (int i = 0; i < 3; ++i) engine.Frame();
        std::vector<PlacedText> placed;
        const platform::SceneObject* ui = engine.GetWorld().Find("SandboxUI");
        for (const platform::Text* text : ui->GetComponentsInChildren<platform::Text>()) {
            const auto* rect = text->Owner().GetComponent<platform::RectTransform>();
            const platform::Rect own = rect->GetRect();
            const platform::Rect screen = rect->ScreenRect();
            platform::TextLayout layout;
            placed.push_back({text->Owner().Path(), screen, layout.Measure(*font, text->text, text->fontSize, own.size.x),
                              own.size, text->fontSize * screen.size.y / own.size.y});
        }
        return placed;
    }

    static platform::Font* font;
    platform::Engine engine{platform::EngineSettings{}};
};

platform::Font* SandboxLayoutTest::font = nullptr;

bool Overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

TEST_P(SandboxLayoutTest, TextsStayApartInsideTheScreenAndReadable)
{
    const glm::vec2 screen(GetParam());
    const std::vector<PlacedText> texts = TextsOn(screen);
    ASSERT_GE(texts.size(), 4u) << "title, coins, meter label and hint";
    for (const PlacedText& t : texts) {
        SCOPED_TRACE(t.path);
        EXPECT_GE(t.screen.min.x, 0.0f);
        EXPECT_GE(t.screen.min.y, 0.0f);
        EXPECT_LE(t.screen.Max().x, screen.x);
        EXPECT_LE(t.screen.Max().y, screen.y);
        EXPECT_LE(t.glyphs.x, t.room.x) << "the glyphs spill out of their rectangle sideways";
        EXPECT_LE(t.glyphs.y, t.room.y) << "the glyphs spill out of their rectangle";
        EXPECT_GE(t.pixelSize, kReadablePixels);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(Overlap(texts[i].screen, texts[j].screen)) << texts[i].path << " and " << texts[j].path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, SandboxLayoutTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(800, 600), glm::ivec2(720, 1280), glm::ivec2(768, 1024),
                                           glm::ivec2(1920, 1080), glm::ivec2(2560, 1080)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

} // namespace
} // namespace app
