/*
 * Shows a zoo's star count, progress bar and level by subscribing to the injected ZooInfo and
 * redrawing when its events fire. Construct has to run before OnCreated, which subscribes;
 * OnFirstFrame then draws the starting values through the same two update methods the events call,
 * and OnDestroyed unsubscribes. Each update method reads the zoo afresh and owns one tween, which
 * it replaces on every call.
 */
#include "game/ui/StarsCountView.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void StarsCountView::Construct(ZooInfo* mapInfo)
{
    _mapInfo = mapInfo;
}

void StarsCountView::OnCreated()
{
    ZooInfo* zoo = _mapInfo.Get();
    if (!zoo) return; // reported on the first frame, when the log has a frame to name
    zoo->OnStarsCountChanged.Add(this, &StarsCountView::UpdateStarsDisplay);
    zoo->OnLevelUp.Add(this, &StarsCountView::UpdateLevelDisplay);
}

void StarsCountView::OnFirstFrame()
{
    if (!_mapInfo.Get()) {
        GetWorld().GetLog().Error(fmt::format(
            "StarsCountView on '{}': no ZooInfo injected (expected the scene's one); the stars show nothing.",
            Owner().Path()));
        return;
    }
    UpdateStarsDisplay();
    UpdateLevelDisplay();
}

void StarsCountView::OnDestroyed()
{
    // The same object and method pairs that OnCreated added must go, or the zoo would go on
    // calling a destroyed view.
    if (ZooInfo* zoo = _mapInfo.Get()) {
        zoo->OnStarsCountChanged.Remove(this, &StarsCountView::UpdateStarsDisplay);
        zoo->OnLevelUp.Remove(this, &StarsCountView::UpdateLevelDisplay);
    }
}

float StarsCountView::FillFor(int stars, int target)
{
    if (target == 0) return 0.0f;
    // The casts come before the division, since whole numbers would lose the fraction: 3 stars of
    // 12 give 0.25, and 15 of 12 give 1.25, clamped to 1.
    return std::clamp(static_cast<float>(stars) / static_cast<float>(target), 0.0f, 1.0f);
}

void StarsCountView::UpdateStarsDisplay()
{
    const ZooInfo* zoo = _mapInfo.Get();
    if (!zoo) return;
    const int target = zoo->TargetStars();
    const int stars = zoo->Stars();
    if (platform::Text* label = _starsCountDisplay.Get()) label->text = fmt::format("{}/{}", stars, target);

    // Two live tweens would both write the same fill amount, so the old one goes first. The new
    // one reads its start through the getter: a bar stopped at 0.4 goes on from 0.4.
    Sendrik::Extensions::KillIfActiveAndPlaying(_fillTweener, false);
    platform::Image* fill = _fillProgress.Get();
    if (!fill) return;
    _fillTweener = GetWorld()
                       .GetTweens()
                       .To([fill] { return fill->FillAmount(); }, [fill](float amount) { fill->SetFillAmount(amount); },
                           FillFor(stars, target), kFillDuration)
                       .SetTarget(fill);
}

void StarsCountView::UpdateLevelDisplay()
{
    const ZooInfo* zoo = _mapInfo.Get();
    platform::Text* label = _levelDisplay.Get();
    if (!zoo || !label) return;
    label->text = fmt::format("{}", zoo->ZooLevel());

    Sendrik::Extensions::KillIfActiveAndPlaying(_levelScaleTweener, false);
    // The explicit start matters after a killed pulse: a label stopped at scale 1.1 would
    // otherwise swing back to 1.1 and stay too large.
    _levelScaleTweener = GetWorld()
                             .GetTweens()
                             .Scale(label->Owner(), glm::vec3(kPulseScale), kPulseDuration)
                             .From(glm::vec3(1.0f))
                             .SetLoops(2, platform::LoopType::Yoyo);
}

void StarsCountView::DescribeFields(platform::FieldList<StarsCountView>& fields)
{
    fields.Add("_fillProgress", &StarsCountView::_fillProgress);
    fields.Add("_starsCountDisplay", &StarsCountView::_starsCountDisplay);
    fields.Add("_levelDisplay", &StarsCountView::_levelDisplay);
}

} // namespace Game
