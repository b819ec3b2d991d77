#pragma once
// A headless engine with an offscreen framebuffer and a UI renderer, helpers that build UI
// elements in screen pixels, and looks at the drawn picture (pixels counted from the bottom
// left, as the UI places them).

#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "render/UiRenderer.h"
#include "render/gl/OffscreenContext.h"
#include "render/gl/Picture.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace platform::testing {

inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color kWhite{1.0f};

// An axis-aligned box of pixels, lower-left inclusive, upper-right exclusive.
struct PixelBox {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool Empty() const { return maxX <= minX || maxY <= minY; }
};

class UiDrawTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    // One font for all the tests: baking it takes a while.
    static void SetUpTestSuite() { sharedFont = std::make_shared<const Font>(FindFontFamily(kDefaultFontFamily)); }
    static void TearDownTestSuite() { sharedFont.reset(); }

    UiDrawTest() : UiDrawTest(UiRendererSettings{{}, sharedFont, {}}) {}
    explicit UiDrawTest(UiRendererSettings settings)
        : renderer(ui, engine.GetRender().Sprites(), &engine.GetLog(), std::move(settings))
    {
        ui.SetScreenSize({kWidth, kHeight});
    }

    // Canvas units per screen pixel at the current screen size.
    float Units() const { return 1.0f / canvas->ScaleFactor(); }

    Canvas* MakeCanvas(const std::string& name, int sortOrder = 0)
    {
        Canvas* made = world.CreateObject(name)->AddComponent<Canvas>();
        made->sortOrder = sortOrder;
        return made;
    }

    // A rectangle at a place in screen pixels, anchored and pivoted at its parent's lower-left
    // corner (the parent being the canvas or an element at a whole pixel).
    RectTransform* MakeRect(SceneObject& parent, glm::vec2 pixelPosition, glm::vec2 pixelSize,
                            const std::string& name = "Element")
    {
        RectTransform* rt = world.CreateObject(name, &parent)->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->anchoredPosition = pixelPosition * Units();
        rt->sizeDelta = pixelSize * Units();
        return rt;
    }

    Image* MakeImage(SceneObject& parent, glm::vec2 pixelPosition, glm::vec2 pixelSize, Color color,
                     const std::string& sprite = "")
    {
        Image* image = MakeRect(parent, pixelPosition, pixelSize)->Owner().AddComponent<Image>();
        image->color = color;
        image->sprite = sprite;
        return image;
    }

    Text* MakeText(SceneObject& parent, glm::vec2 pixelPosition, glm::vec2 pixelSize, const std::string& text,
                   float pixelFontSize, TextAlignment alignment = TextAlignment::MiddleCenter)
    {
        Text* label = MakeRect(parent, pixelPosition, pixelSize)->Owner().AddComponent<Text>();
        label->text = text;
        label->fontSize = pixelFontSize * Units();
        label->alignment = alignment;
        return label;
    }

    // Clears to black, draws the UI and reads the frame back.
    void Draw()
    {
        const glm::ivec2 size = context.Size();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(size);
        picture = ReadFramebuffer(size.x, size.y);
    }

    // The pixel at (x, y), y counted from the bottom.
    glm::ivec3 At(int x, int y) const
    {
        const glm::u8vec4 p = picture.At(x, picture.height - 1 - y);
        return {p.r, p.g, p.b};
    }
    bool IsBlack(int x, int y) const { return At(x, y) == glm::ivec3(0); }

    // The bounding box of every pixel that is not black.
    PixelBox Ink() const
    {
        PixelBox box{picture.width, picture.height, 0, 0};
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (IsBlack(x, y)) continue;
                box.minX = std::min(box.minX, x);
                box.minY = std::min(box.minY, y);
                box.maxX = std::max(box.maxX, x + 1);
                box.maxY = std::max(box.maxY, y + 1);
            }
        }
        return box;
    }

    // Pixels that are not black inside (or, with `inside` false, outside) the box.
    int InkCount(const PixelBox& box, bool inside = true) const
    {
        int count = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const bool in = x >= box.minX && x < box.maxX && y >= box.minY && y < box.maxY;
                if (in == inside && !IsBlack(x, y)) ++count;
            }
        }
        return count;
    }

    // Draws `image` as the sprite `name` and checks it shows a smooth shape inside `rect`: ink
    // there and none outside, edges anti-aliased (but for the plain rectangle) and not blurred.
    void ExpectSmoothShapeInside(Image& image, std::string_view name, const PixelBox& rect)
    {
        SCOPED_TRACE(std::string(name));
        image.sprite = std::string(name);
        Draw();
        const int ink = InkCount(rect);
        EXPECT_EQ(InkCount(rect, false), 0);
        EXPECT_GT(ink, (rect.maxX - rect.minX) * (rect.maxY - rect.minY) / 8) << "shows a shape";
        int partial = 0;
        for (int y = rect.minY; y < rect.maxY; ++y) {
            for (int x = rect.minX; x < rect.maxX; ++x) {
                const int value = At(x, y).r;
                if (value > 0 && value < 255) ++partial;
            }
        }
        if (!name.empty()) {
            EXPECT_GT(partial, 20) << "anti-aliased edges";
        }
        EXPECT_LT(partial, ink / 2) << "but not blurred";
    }

    static inline std::shared_ptr<const Font> sharedFont;

    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    UiSystem& ui = engine.GetUi();
    OffscreenContext context{kWidth, kHeight};
    UiRenderer renderer;
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject& root = canvas->Owner();
    Picture picture;
};

} // namespace platform::testing
