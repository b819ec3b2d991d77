// One frame of the screen-space UI at 1280 x 720, offscreen: 240 images (plain, rounded, round
// and icon sprites; a third of them filled, some with shadows) and 60 text labels, drawn and
// waited for (glFinish), as a busy game screen would be. And the one-off cost of making the UI
// atlas, with and without the pictures of the game's animals (each model built, drawn and
// scaled into its cell).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <string>

#include "engine/Engine.h"
#include "game/art/Icons.h"
#include "game/art/Portraits.h"
#include "render/UiAtlas.h"
#include "render/UiRenderer.h"
#include "render/gl/OffscreenContext.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Shadow.h"
#include "ui/Text.h"

namespace {

using namespace platform;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kImages = 240;
constexpr int kLabels = 60;

const char* const kSprites[] = {"", "rounded", "pill", "circle", "ring", "icon.coin", "icon.star", "icon.gear",
                                "icon.lock", "icon.sound", "icon.person", "icon.check"};

RectTransform* Place(World& world, SceneObject& parent, glm::vec2 position, glm::vec2 size)
{
    RectTransform* rt = world.CreateObject("Element", &parent)->AddComponent<RectTransform>();
    // With both anchors and the pivot on the same corner, position is a plain offset from that
    // corner of the parent and size is the element's own.
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

void BuildScreen(World& world, Random& random)
{
    SceneObject& root = *world.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    for (int i = 0; i < kImages; ++i) {
        const glm::vec2 size(random.Range(40.0f, 160.0f), random.Range(40.0f, 120.0f));
        // The size is drawn first because it limits the position: an image 160 wide gets x from 0
        // to 1120, so it stays on the screen.
        const glm::vec2 position(random.Range(0.0f, kWidth - size.x), random.Range(0.0f, kHeight - size.y));
        Image* image = Place(world, root, position, size)->Owner().AddComponent<Image>();
        // Twelve sprites over 240 images gives each one 20 times.
        image->sprite = kSprites[i % std::size(kSprites)];
        image->color = Color(random.Range(0.2f, 1.0f), random.Range(0.2f, 1.0f), random.Range(0.2f, 1.0f), 0.9f);
        if (i % 3 == 0) {
            image->type = ImageType::Filled;
            // Among the filled images, i / 3 counts 0, 1, 2, 3, so the methods cycle: image 6 gets
            // method 2 and image 9 starts again at 0.
            image->fillMethod = static_cast<FillMethod>(i / 3 % 3);
            image->SetFillAmount(random.Range(0.1f, 0.9f));
        }
        // This gives 48 shadows, 16 of them on filled images, since every fifteenth image meets
        // both conditions.
        if (i % 5 == 0) image->Owner().AddComponent<Shadow>();
    }
    for (int i = 0; i < kLabels; ++i) {
        const glm::vec2 size(260.0f, 60.0f);
        const glm::vec2 position(random.Range(0.0f, kWidth - size.x), random.Range(0.0f, kHeight - size.y));
        Text* label = Place(world, root, position, size)->Owner().AddComponent<Text>();
        // Label 1 reads "1250 coins" and label 2 "Aviary 2 - level 2", so the strings differ in
        // length and glyphs.
        label->text = i % 2 ? fmt::format("{} coins", 1250 * i) : fmt::format("Aviary {} - level {}", i, i % 7);
        // Cycles through the sizes 18, 26, 34 and 42.
        label->fontSize = 18.0f + static_cast<float>(i % 4) * 8.0f;
        label->alignment = static_cast<TextAlignment>(i % 9);
        if (i % 4 == 0) label->Owner().AddComponent<Shadow>();
    }
}

void BM_UiDraw(benchmark::State& state)
{
    Engine engine(EngineSettings{});
    Game::RegisterGameIcons(engine.GetRender().Sprites()); // the screen shows the game's icons too
    OffscreenContext context(kWidth, kHeight);
    engine.GetUi().SetScreenSize({kWidth, kHeight});
    BuildScreen(engine.GetWorld(), engine.GetRandom());
    UiRenderer renderer(engine.GetUi(), engine.GetRender().Sprites(), &engine.GetLog());
    renderer.Draw({kWidth, kHeight}); // the first frame sizes the buffers
    glFinish();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw({kWidth, kHeight});
        glFinish();
    }
    state.counters["quads"] = static_cast<double>(renderer.LastStats().quads);
    state.counters["draw_calls"] = renderer.LastStats().drawCalls;
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 0: the atlas of the engine's stock icons alone; 1: with the game's animal portraits,
// so the difference is what the portraits cost.
void BM_UiAtlasMade(benchmark::State& state)
{
    SpriteTable sprites;
    if (state.range(0) == 1) Game::RegisterPortraits(sprites);
    OffscreenContext context(64, 64);
    for (auto _ : state) {
        const UiAtlas atlas(nullptr, sprites, LightSettings{});
        glFinish();
        benchmark::DoNotOptimize(atlas.Texture());
    }
    state.counters["pictures"] = static_cast<double>(sprites.Pictures().size());
}
BENCHMARK(BM_UiAtlasMade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
