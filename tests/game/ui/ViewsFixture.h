#pragma once
// A headless engine (one frame = 1/60 s) with what world-anchored views hang in: a main camera
// at the origin looking along +z, a canvas, and a views container stretched over all of it.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace Game::testing {

class ViewsTest : public ::testing::Test {
protected:
    ViewsTest()
    {
        camera = world.CreateObject("MainCamera")->AddComponent<platform::Camera>();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        views = world.CreateObject("Views", canvas);
        auto* rect = views->AddComponent<platform::RectTransform>();
        rect->anchorMin = glm::vec2(0.0f);
        rect->anchorMax = glm::vec2(1.0f);
        rect->sizeDelta = glm::vec2(0.0f);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    platform::Camera* camera = nullptr;
    platform::SceneObject* canvas = nullptr;
    platform::SceneObject* views = nullptr; // the container
};

} // namespace Game::testing
