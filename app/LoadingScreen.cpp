#include "LoadingScreen.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace app {

namespace {
platform::SceneObject* Element(platform::World& world, const char* name, platform::SceneObject* parent,
                               glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size, glm::vec2 position = {})
{
    platform::SceneObject* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return object;
}
} // namespace

float LoadingScreen::FillFor(float progress)
{
    // A load reads 0.9 once built, while it waits to be let in: the bar is full then.
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

void LoadingScreen::LateUpdate()
{
    const platform::SceneLoadOperation* load = GetWorld().CurrentLoad();
    if (platform::CanvasGroup* g = group.Get()) g->alpha = load ? 1.0f : 0.0f;
    if (platform::Image* b = bar.Get(); b && load) b->SetFillAmount(FillFor(load->Progress()));
}

void AddLoadingScreen(platform::Engine& engine)
{
    platform::World& world = engine.GetWorld();
    platform::SceneObject* root = world.CreateRootNow("LoadingScreen");
    root->MarkPersistent();
    root->AddComponent<platform::Canvas>()->sortOrder = 10000;
    auto* group = root->AddComponent<platform::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false; // never in the way of a touch

    platform::SceneObject* background = Element(world, "Background", root, {0, 0}, {1, 1}, {0, 0});
    auto* backdrop = background->AddComponent<platform::Image>();
    backdrop->color = {0.36f, 0.62f, 0.36f, 1.0f};
    backdrop->raycastTarget = false;

    platform::SceneObject* title = Element(world, "Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 80}, {0, 70});
    auto* text = title->AddComponent<platform::Text>();
    text->text = "Loading the zoo…";
    text->fontSize = 44;
    text->raycastTarget = false;

    platform::SceneObject* track = Element(world, "Track", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {520, 34}, {0, -10});
    auto* trackImage = track->AddComponent<platform::Image>();
    trackImage->sprite = "pill";
    trackImage->color = {0.0f, 0.0f, 0.0f, 0.35f};
    trackImage->raycastTarget = false;

    platform::SceneObject* fill = Element(world, "Bar", track, {0, 0}, {1, 1}, {-8, -8});
    auto* barImage = fill->AddComponent<platform::Image>();
    barImage->sprite = "pill";
    barImage->color = {1.0f, 0.84f, 0.25f, 1.0f};
    barImage->type = platform::ImageType::Filled;
    barImage->fillMethod = platform::FillMethod::Horizontal;
    barImage->fillOrigin = platform::FillOrigin::Left;
    barImage->SetFillAmount(0.0f);
    barImage->raycastTarget = false;

    auto* screen = root->AddComponent<LoadingScreen>();
    screen->group = group;
    screen->bar = barImage;
}

} // namespace app
