/*
 * Builds a persistent overlay once and lets it follow the world's background load by itself.
 * AddLoadingScreen assembles the objects and hands the group and bar to the component, which then
 * polls the world in LateUpdate, so no other code has to tell it when a load starts or ends.
 */
#include "LoadingScreen.h"

#include <algorithm>

#include "UiParts.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"

namespace app {

// Progress 0.45 gives 0.45 / 0.9 = 0.5, and 0.9 to 1.0 clamps to a full bar.
float LoadingScreen::FillFor(float progress)
{
    // A load reads 0.9 once built, while it waits to be let in: the bar is full then.
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

void LoadingScreen::LateUpdate()
{
    const platform::SceneLoadOperation* load = GetWorld().CurrentLoad();
    if (platform::CanvasGroup* g = group.Get()) g->alpha = load ? 1.0f : 0.0f;
    // With no load the bar keeps its last fill, unseen at alpha 0.
    if (platform::Image* b = bar.Get(); b && load) b->SetFillAmount(FillFor(load->Progress()));
}

void AddLoadingScreen(platform::Engine& engine)
{
    platform::World& world = engine.GetWorld();
    platform::SceneObject* root = world.CreateRootNow("LoadingScreen");
    root->MarkPersistent();
    // Puts it above canvases with a lower sort order.
    root->AddComponent<platform::Canvas>()->sortOrder = 10000;
    auto* group = root->AddComponent<platform::CanvasGroup>();
    group->alpha = 0.0f;
    group->blocksRaycasts = false; // never in the way of a touch

    AddImage(AddFill(world, "Background", *root)->Owner(), {0.36f, 0.62f, 0.36f, 1.0f}, false);
    AddText(AddRect(world, "Title", *root, {0.5f, 0.5f}, {0, 70}, {600, 80})->Owner(), "Loading the zoo…", 44);
    platform::SceneObject& track = AddRect(world, "Track", *root, {0.5f, 0.5f}, {0, -10}, {520, 34})->Owner();
    AddImage(track, {0.0f, 0.0f, 0.0f, 0.35f}, false, "pill");
    platform::Image* barImage = AddFillBar(world, "Bar", track, {1.0f, 0.84f, 0.25f, 1.0f});

    auto* screen = root->AddComponent<LoadingScreen>();
    screen->group = group;
    screen->bar = barImage;
}

} // namespace app
