/*
 * Announces, once per stored save, that every buying zone has been purchased. OnFirstFrame
 * collects the zones and either settles the matter quietly or starts watching. CheckPurchased then
 * latches _complete, stores the key and shows the banner, or leaves _pending set for
 * OnBecameEnabled to act on. AddZooCompleteBanner builds the object, transparent from the start,
 * and hands the component the group that Show fades.
 */
#include "game/ui/ZooCompleteBanner.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/ui/Picture.h"
#include "prefs/PrefsStore.h"
#include "ui/RectTransform.h"
#include "ui/Shadow.h"
#include "ui/Text.h"
#include "ui/UiTweens.h"

namespace Game {

namespace {

const glm::vec4 kBackground{0.08f, 0.10f, 0.12f, 0.8f};
const glm::vec4 kStar{1.0f, 0.80f, 0.20f, 1.0f}; // as the stars counter's
const glm::vec4 kLabel{1.0f, 1.0f, 1.0f, 1.0f};

constexpr glm::vec2 kSize{520.0f, 96.0f};
constexpr float kTop = -120.0f;      // below the counters and the gear
constexpr float kStarSize = 64.0f;
constexpr float kGrowFrom = 0.6f;    // of its size, as it fades in

platform::RectTransform& Rect(platform::World& world, const char* name, platform::SceneObject& parent)
{
    return *world.CreateObject(name, &parent)->AddComponent<platform::RectTransform>();
}

} // namespace

void ZooCompleteBanner::OnFirstFrame()
{
    // By now the whole scene is built, every zone of it included.
    platform::PrefsStore& prefs = GetWorld().Prefs();
    for (platform::SceneObject* root : GetWorld().Roots()) {
        for (TackingMoneyZone* zone : root->GetComponentsInChildren<TackingMoneyZone>(true)) _tackingMoneyZones.emplace_back(zone);
    }
    // A scene without zones counts as complete so that it announces nothing, but the key is not
    // written for it.
    if (prefs.GetInt(kZooCompleteKey, 0) == 1 || _tackingMoneyZones.empty()) {
        _complete = true;
    } else if (_buyingZonesArePurchased()) {
        prefs.SetInt(kZooCompleteKey, 1); // completed before there was a banner: no news now
        _complete = true;
    } else {
        WatchZones();
    }
}

void ZooCompleteBanner::OnBecameEnabled()
{
    if (_pending) Show();
}

void ZooCompleteBanner::CheckPurchased()
{
    // _complete makes this a one-time step: further calls after completion return here, so the
    // banner is not requested twice.
    if (_complete || !_buyingZonesArePurchased()) return;
    _complete = true;
    // Stored on completion, not on showing, so the next load finds 1 and stays quiet.
    GetWorld().Prefs().SetInt(kZooCompleteKey, 1);
    if (IsActiveAndEnabled()) {
        Show();
    } else {
        // A disabled banner keeps the news until it is enabled again.
        _pending = true;
    }
}

void ZooCompleteBanner::Show()
{
    // Cleared before the group is tested, so a request is used up even when there is no group to
    // fade.
    _pending = false;
    platform::CanvasGroup* group = _group.Get();
    if (!group) return;
    ++_timesShown;
    platform::Tweens& tweens = GetWorld().GetTweens();
    Owner().SetLocalScale(glm::vec3(kGrowFrom));
    _show = tweens.NewSequence();
    // Join runs the growth alongside the first fade; the hold and the fade-out follow in turn, so
    // the whole takes twice kFadeSeconds plus kHoldSeconds. It ends at full size and zero alpha,
    // with the object still active.
    _show.Append(platform::Fade(tweens, *group, 1.0f, kFadeSeconds))
        .Join(tweens.Scale(Owner(), 1.0f, kFadeSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(platform::Fade(tweens, *group, 0.0f, kFadeSeconds));
    _show.SetTarget(&Owner());
}

void ZooCompleteBanner::OnDestroyed()
{
    // Stopped first, because the sequence works on the group and the object that are going away.
    // The base hook is overridden here, so it must be called explicitly.
    _show.Kill();
    BuyingZonesWatcher::OnDestroyed();
}

platform::SceneObject& AddZooCompleteBanner(platform::World& world, platform::SceneObject& page)
{
    platform::RectTransform& rect = Rect(world, "CompleteBanner", page);
    // Anchored and pivoted at the top centre, so the banner covers 120 to 216 units below the
    // page's top edge (kTop, then the height of 96).
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0.0f, kTop};
    rect.sizeDelta = kSize;
    platform::SceneObject& banner = rect.Owner();
    AddPicture(banner, "pill", kBackground, false); // a celebration, not a button: touches pass
    auto* group = banner.AddComponent<platform::CanvasGroup>();
    // The object stays active while invisible, so the group must also let touches through.
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;

    platform::RectTransform& star = Rect(world, "Star", banner);
    star.anchorMin = star.anchorMax = {0.0f, 0.5f};
    // The centre lies 64 * 0.5 + 16 = 48 from the left edge, so the star spans 16 to 80.
    star.anchoredPosition = {kStarSize * 0.5f + 16.0f, 0.0f};
    star.sizeDelta = glm::vec2(kStarSize);
    AddPicture(star.Owner(), "icon.star", kStar, false);

    platform::RectTransform& labelRect = Rect(world, "Label", banner);
    // The rest of the banner right of the star.
    labelRect.anchorMin = {0.0f, 0.0f};
    labelRect.anchorMax = {1.0f, 1.0f};
    labelRect.pivot = {1.0f, 0.5f};
    labelRect.anchoredPosition = {-16.0f, 0.0f};
    // With stretched anchors this is relative to the parent's width: 520 - 112 = 408. The right
    // edge is at 504, so the label starts at 96, 16 past the star.
    labelRect.sizeDelta = {-(kStarSize + 48.0f), 0.0f};
    auto* label = labelRect.Owner().AddComponent<platform::Text>();
    label->text = "Your zoo is complete!";
    label->fontSize = 36.0f;
    label->color = kLabel;
    label->raycastTarget = false;
    labelRect.Owner().AddComponent<platform::Shadow>();

    auto* celebration = banner.AddComponent<ZooCompleteBanner>();
    celebration->_group = group;
    return banner;
}

} // namespace Game
