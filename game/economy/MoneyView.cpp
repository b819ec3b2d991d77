/*
 * Puts the wallet's amount on a text label and refreshes it whenever the wallet reports a change.
 * The first frame subscribes and draws once, since no event announces the starting amount;
 * destruction takes the handler off again.
 */
#include "game/economy/MoneyView.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/economy/IntExtensions.h"
#include "log/Log.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void MoneyView::OnFirstFrame()
{
    MoneyManager* wallet = _moneyManager();
    if (!wallet) {
        GetWorld().GetLog().Error(fmt::format(
            "MoneyView on '{}': no MoneyManager in the scene (expected one wallet); the counter shows nothing.",
            Owner().Path()));
        return;
    }
    wallet->OnMoneyCountChanged.Add(this, &MoneyView::UpdateMoneyCount);
    // Remembered so that OnDestroyed removes the handler from the wallet it was added to, whatever
    // Instance returns by then.
    _subscribed = wallet;
    UpdateMoneyCount();
}

void MoneyView::OnDestroyed()
{
    if (MoneyManager* wallet = _subscribed.Get()) wallet->OnMoneyCountChanged.Remove(this, &MoneyView::UpdateMoneyCount);
}

void MoneyView::UpdateMoneyCount()
{
    platform::Text* label = _countDisplay.Get();
    const MoneyManager* wallet = _moneyManager();
    if (!label || !wallet) return;
    label->text = IntExtensions::ToStringWithAbbreviations(wallet->Money());

    // Stopped first so that two tweens never drive the same scale.
    Sendrik::Extensions::KillIfActiveAndPlaying(_textScaleTween, false);
    // Yoyo plays the second loop backwards, so one pulse lasts 0.2 s.
    _textScaleTween = GetWorld()
                          .GetTweens()
                          .Scale(label->Owner(), glm::vec3(kPulseScale), kPulseDuration)
                          .From(glm::vec3(1.0f))
                          .SetLoops(2, platform::LoopType::Yoyo);
}

void MoneyView::DescribeFields(platform::FieldList<MoneyView>& fields)
{
    fields.Add("_countDisplay", &MoneyView::_countDisplay);
}

} // namespace Game
