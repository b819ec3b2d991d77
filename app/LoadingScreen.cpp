/*
 * Follows the world's background load with a routine that drives the alpha of a canvas group and
 * the fill of a bar. LateUpdate watches for a load and starts Show, which polls the progress once
 * a frame, holds the full bar, then fades. _followingLoad tells the two apart: while it is set,
 * LateUpdate leaves the routine alone.
 */
#include "LoadingScreen.h"

#include "UiParts.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "time/Time.h"
#include "ui/Image.h"

namespace app {

void LoadingScreen::LateUpdate()
{
    // During the hold or the fade the flag is already clear, so a new load replaces that routine
    // and the screen returns to full alpha.
    if (_followingLoad || !GetWorld().CurrentLoad()) return;
    StopRoutine(_showing);
    _showing = StartRoutine(Show());
}

platform::Routine LoadingScreen::Show()
{
    const platform::Time& time = GetWorld().GetTime();
    const double shownAt = time.RealTime();
    _followingLoad = true;
    // The load is fetched anew after each frame, so no pointer to it is kept across the wait.
    while (const platform::SceneLoadOperation* load = GetWorld().CurrentLoad()) {
        SetShown(1.0f, load->Progress());
        co_await platform::NextFrame();
    }
    _followingLoad = false;
    SetShown(1.0f, 1.0f); // the scene is in
    // Loading time counts towards the minimum: after a load of 0.3 s, 0.5 s of the 0.8 remain.
    const double shown = time.RealTime() - shownAt;
    if (shown < minimumSeconds) co_await platform::WaitRealSeconds(minimumSeconds - shown);
    const double fadeFrom = time.RealTime();
    // With fadeSeconds 0 the body is skipped, and so is its division.
    for (double faded = 0.0; faded < fadeSeconds; faded = time.RealTime() - fadeFrom) {
        SetShown(1.0f - static_cast<float>(faded) / fadeSeconds, 1.0f);
        co_await platform::NextFrame();
    }
    SetShown(0.0f, 1.0f);
}

void LoadingScreen::SetShown(float alpha, float fill)
{
    if (platform::CanvasGroup* g = group.Get()) g->alpha = alpha;
    if (platform::Image* b = bar.Get()) b->SetFillAmount(fill);
}

void AddLoadingScreen(platform::Engine& engine)
{
    platform::World& world = engine.GetWorld();
    platform::SceneObject* root = world.CreateRootNow("LoadingScreen");
    root->MarkPersistent();
    // Above the inspector's canvas, which sorts at 8000.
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
