/*
 * Runs the engine without a window and turns what the 3D renderer draws into a picture that tests
 * can query. The fixture sets up one camera, and tests add meshes to the shared world through its
 * helpers. Draw runs an engine frame, renders into the offscreen context and reads the pixels
 * back, so changes to the scene show up only in a picture taken after them. Tests then look up
 * pixels by world point, by position or by count, and the free functions sort colours with some
 * tolerance.
 */
#pragma once
// A headless engine drawing the 3D world into a small offscreen picture, with a camera looking
// at the origin, and helpers to make meshes and read pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "render/gl/OffscreenContext.h"
#include "render/gl/Picture.h"

namespace platform::testing {

inline constexpr int kPictureWidth = 160;
inline constexpr int kPictureHeight = 90;

inline int Brightness(glm::u8vec4 pixel)
{
    return pixel.r + pixel.g + pixel.b;
}

inline bool IsReddish(glm::u8vec4 pixel)
{
    // Red has to be more than twice each other channel: (200, 90, 90) passes and (200, 100, 100)
    // does not. The 8-bit channels are promoted to int, so doubling them cannot overflow.
    return pixel.r > 120 && pixel.r > 2 * pixel.g && pixel.r > 2 * pixel.b;
}

inline bool IsGrey(glm::u8vec4 pixel)
{
    // A spread of 3 between channels allows for rounding in the drawn colours.
    return std::abs(pixel.r - pixel.g) <= 3 && std::abs(pixel.g - pixel.b) <= 3 && std::abs(pixel.r - pixel.b) <= 3;
}

class WorldRenderTest : public ::testing::Test {
protected:
    WorldRenderTest()
    {
        engine.GetUi().SetScreenSize({kPictureWidth, kPictureHeight});
        camera = world.CreateObject("Camera")->AddComponent<Camera>();
        LookFrom({0.0f, 2.0f, -6.0f}, glm::vec3(0.0f));
    }

    void LookFrom(glm::vec3 position, glm::vec3 target)
    {
        SceneObject& object = camera->Owner();
        object.SetPosition(position);
        // The position and the target must differ, or normalize divides by zero; the view must not
        // run straight up or down either, as it would then be parallel to the up vector.
        object.SetRotation(glm::quatLookAtLH(glm::normalize(target - position), glm::vec3(0.0f, 1.0f, 0.0f)));
    }

    MeshRenderer* MakeMesh(const std::string& name, MeshKind kind, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                           glm::vec4 color = {1.0f, 0.0f, 0.0f, 1.0f})
    {
        SceneObject* object = world.CreateObject(name);
        object->SetPosition(position);
        object->SetLocalScale(size);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = kind;
        renderer->color = color;
        return renderer;
    }

    MeshRenderer* MakeGround(glm::vec4 color = {0.45f, 0.72f, 0.38f, 1.0f})
    {
        // The default colour comes to about (115, 184, 97) before any lighting, which IsReddish
        // rejects, so the default red meshes stand out against it.
        return MakeMesh("Ground", MeshKind::Plane, glm::vec3(0.0f), {60.0f, 1.0f, 60.0f}, color);
    }

    // Runs a frame, draws it and reads it back.
    Picture Draw()
    {
        engine.Frame();
        renderer.Draw(context.Size());
        return ReadFramebuffer(kPictureWidth, kPictureHeight);
    }

    // The picture's pixel where a world point lands (pictures count rows from the top).
    static glm::u8vec4 PixelAt(const Picture& picture, const Camera& view, glm::vec3 world)
    {
        const glm::vec3 screen = view.WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(screen.x), 0, picture.width - 1);
        // Screen y counts from the bottom, so y = 0 becomes row 89 of a 90-row picture. Clamping
        // makes a point outside the view read the nearest border pixel instead of memory outside
        // the picture.
        const int y = std::clamp(picture.height - 1 - static_cast<int>(screen.y), 0, picture.height - 1);
        return picture.At(x, y);
    }

    glm::u8vec4 ClearPixel() const
    {
        // Adding 0.5 before the cast rounds to the nearest step: 0.5 * 255 + 0.5 gives 128. The
        // channels need to lie in 0..1 to fit a byte.
        const glm::vec4 c = camera->clearColor * 255.0f + 0.5f;
        return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255};
    }

    static glm::u8vec4 Centre(const Picture& picture) { return picture.At(picture.width / 2, picture.height / 2); }

    // How many pixels differ from the clear colour.
    int DrawnPixels(const Picture& picture) const
    {
        int drawn = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) drawn += picture.At(x, y) != ClearPixel() ? 1 : 0;
        }
        return drawn;
    }

    // Set ZOO_TEST_PICTURES to a folder to look at what the tests draw.
    static void Keep(const Picture& picture, const std::string& name)
    {
        const char* folder = std::getenv("ZOO_TEST_PICTURES");
        if (!folder) return;
        std::string error;
        WritePng(std::string(folder) + "/" + name + ".png", picture, error);
    }

    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
    // Members are built in this order and destroyed in reverse, so the renderer is created after
    // its context and is gone before it.
    OffscreenContext context{kPictureWidth, kPictureHeight};
    Renderer renderer{engine.GetRender()};
    Camera* camera = nullptr;
};

} // namespace platform::testing
