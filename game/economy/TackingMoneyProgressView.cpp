/*
 * Drives a price label: its text, and a scale tween for appearing and disappearing. Show and Hide
 * share one tween handle, so whichever is called last decides how the label ends up.
 */
#include "game/economy/TackingMoneyProgressView.h"

#include "core/Fields.h"

#include <glm/vec3.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "tween/Ease.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void TackingMoneyProgressView::UpdateCostDisplay(int cost)
{
    if (platform::Text* label = _currentCostDisplay.Get()) label->text = std::to_string(cost);
}

void TackingMoneyProgressView::Show()
{
    platform::SceneObject& self = Owner();
    self.SetActive(true);
    // Hide switches the object off from its tween's completion, so ending that tween uncompleted
    // keeps an interrupted hide from switching off a label that has just been shown.
    Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
    _scaleTweener = GetWorld()
                        .GetTweens()
                        .Scale(self, glm::vec3(1.0f), kTweenSeconds)
                        .From(glm::vec3(0.0f, 1.0f, 1.0f))
                        .SetEase(platform::Ease::OutBack);
}

void TackingMoneyProgressView::Hide()
{
    Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
    // With no From, the shrink starts at the current scale, so a Hide halfway through Show carries
    // on from the width reached.
    platform::SceneObject& self = Owner();
    // The tween dies with the label, so the label is there when this runs.
    _scaleTweener = GetWorld()
                        .GetTweens()
                        .Scale(self, glm::vec3(0.0f), kTweenSeconds)
                        .SetEase(platform::Ease::InBack)
                        .OnComplete([&self] { self.SetActive(false); });
}

void TackingMoneyProgressView::OnDestroyed()
{
    _scaleTweener.Kill();
}

void TackingMoneyProgressView::DescribeFields(platform::FieldList<TackingMoneyProgressView>& fields)
{
    fields.Add("_currentCostDisplay", &TackingMoneyProgressView::_currentCostDisplay);
}

} // namespace Game
