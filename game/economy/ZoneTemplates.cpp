/*
 * Assembles the zone templates from code. BuildZoneTemplate runs the same steps for both kinds:
 * create the root, add the zone component, then hang the volume, floor marker and price label
 * below it as children. The helpers link what they make back to the zone component through
 * TriggerZone and _tackingMoneyProgressView, so the logic on the root reaches its parts without
 * searching for them. Only the component type, the name and the colour differ between the two.
 */
#include "game/economy/ZoneTemplates.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/economy/BuyingZone.h"
#include "game/economy/Cash.h"
#include "game/economy/CashTemplates.h"
#include "game/economy/SeparateTrigger.h"
#include "game/economy/TackingMoneyProgressView.h"
#include "game/economy/UpgradeZone.h"
#include "game/level/LevelLooks.h"
#include "game/ui/UIFollowAnchor.h"
#include "game/ui/UIFollowObject.h"
#include "physics/BoxCollider.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Game {

namespace {

const glm::vec4 kBuyingColor{0.20f, 0.62f, 0.95f, 1.0f};
const glm::vec4 kUpgradeColor{1.0f, 0.60f, 0.16f, 1.0f};
const glm::vec4 kLabelBackground{0.08f, 0.10f, 0.12f, 0.75f};
const glm::vec4 kCoin{1.0f, 0.80f, 0.20f, 1.0f};
const glm::vec4 kCostText{1.0f, 1.0f, 1.0f, 1.0f};

constexpr float kMarkerThickness = 0.03f; // metres
constexpr float kInnerShare = 0.8f;       // the inner square's side, of the marker's
constexpr float kLift = 0.02f;            // metres above the ground, clear of the paths
constexpr glm::vec2 kPillSize{150.0f, 46.0f}; // canvas units
constexpr float kCoinSize = 36.0f;            // canvas units
constexpr float kCostFontSize = 30.0f;        // canvas units
constexpr int kLabelSortOrder = -10;          // under the gameplay screen's pages

glm::vec4 Lighter(const glm::vec4& color)
{
    return {glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.45f), color.a};
}

void AddVolume(platform::World& world, platform::SceneObject& zone, TackingMoneyZone& logic)
{
    // The trigger sits on a child and not on the root because UpgradeZone::MoneyTaken switches off
    // the trigger's whole object. On the root, that would hide the zone before its shrink could be
    // seen.
    platform::SceneObject* volume = world.CreateObject("Volume", &zone);
    // Raised by half its height, 1 m, so that the box reaches from the zone's origin up to 2 m and
    // not half below the ground.
    volume->SetLocalPosition({0.0f, kVolumeHeight * 0.5f, 0.0f});
    auto* box = volume->AddComponent<platform::BoxCollider>();
    box->isTrigger = true;
    box->size = {kZoneSide, kVolumeHeight, kZoneSide};
    logic.TriggerZone = volume->AddComponent<SeparateTrigger>();
}

void AddFloorMarker(platform::World& world, platform::SceneObject& zone, const glm::vec4& color)
{
    platform::SceneObject* marker = world.CreateObject("FloorMarker", &zone);
    marker->SetLocalPosition({0.0f, kLift, 0.0f});
    // Zones come and go (an upgrade shrinks away), so the marker is never part of the static batch.
    BuildLook(world, *marker, LookDescription{"Box", color, {kZoneSide, kMarkerThickness, kZoneSide}, false});
    platform::SceneObject* inner = BuildLook(world, *marker,
        LookDescription{"Box", Lighter(color), {kZoneSide * kInnerShare, kMarkerThickness, kZoneSide * kInnerShare}, false});
    // The inner square is 3.0 * 0.8 = 2.4 m wide and as thick as the outer one. Lifting it by half
    // that thickness, 0.015 m, keeps its top face above the outer top; level with each other, the
    // two faces would flicker.
    inner->SetLocalPosition({0.0f, kMarkerThickness * 0.5f, 0.0f});
}

platform::RectTransform& Rect(platform::World& world, const char* name, platform::SceneObject& parent)
{
    return *world.CreateObject(name, &parent)->AddComponent<platform::RectTransform>();
}

TackingMoneyProgressView& AddPriceLabel(platform::World& world, platform::SceneObject& zone)
{
    platform::SceneObject* anchor = world.CreateObject("PriceAnchor", &zone);
    anchor->SetLocalPosition({0.0f, kLabelHeight, 0.0f});
    platform::SceneObject* canvasObject = world.CreateObject("PriceCanvas", anchor);
    canvasObject->AddComponent<platform::Canvas>()->sortOrder = kLabelSortOrder;

    platform::RectTransform& pill = Rect(world, "Price", *canvasObject);
    pill.sizeDelta = kPillSize;
    auto* background = pill.Owner().AddComponent<platform::Image>();
    background->color = kLabelBackground;
    background->sprite = "pill";
    background->raycastTarget = false; // a label never takes a touch from the joystick

    platform::RectTransform& coin = Rect(world, "Coin", pill.Owner());
    // Both anchors and the pivot are on the left edge at mid height, so anchoredPosition is the
    // gap from the pill's left edge. The coin covers 6 to 42 of the pill's 150 units and is
    // centred in its height.
    coin.anchorMin = coin.anchorMax = {0.0f, 0.5f};
    coin.pivot = {0.0f, 0.5f};
    coin.anchoredPosition = {6.0f, 0.0f};
    coin.sizeDelta = glm::vec2(kCoinSize);
    auto* coinImage = coin.Owner().AddComponent<platform::Image>();
    coinImage->color = kCoin;
    coinImage->sprite = "icon.coin";
    coinImage->raycastTarget = false;

    platform::RectTransform& amount = Rect(world, "Amount", pill.Owner());
    // The anchors span the whole pill, so sizeDelta below is added to the pill's size and is not a
    // size of its own.
    amount.anchorMin = {0.0f, 0.0f};
    amount.anchorMax = {1.0f, 1.0f};
    // The pill right of the coin.
    amount.sizeDelta = {-(kCoinSize + 10.0f), 0.0f};
    // The width is 150 - 46 = 104 units. Moving the centre right by half of 46, which is 23, puts
    // the left edge at 46, just past the coin's end at 42, and the right edge on the pill's own.
    amount.anchoredPosition = {(kCoinSize + 10.0f) * 0.5f, 0.0f};
    auto* text = amount.Owner().AddComponent<platform::Text>();
    text->fontSize = kCostFontSize;
    text->color = kCostText;
    text->raycastTarget = false;

    auto* follow = pill.Owner().AddComponent<UIFollowObject>();
    follow->_updateMethod = UIFollowObject::UpdateMethod::Late; // once the camera has moved
    pill.Owner().AddComponent<UIFollowAnchor>()->_anchor = anchor;
    auto* view = pill.Owner().AddComponent<TackingMoneyProgressView>();
    view->_currentCostDisplay = text;
    return *view;
}

// The bundle every zone throws: the level's one "CashBundle" template.
Cash* CashBundle(platform::World& world)
{
    // Only a failed lookup builds the bundle, so a world that already has one keeps using it.
    platform::SceneObject* bundle = world.FindTemplate(kCashBundleTemplate);
    if (!bundle) bundle = BuildCashBundleTemplate(world);
    return bundle->GetComponent<Cash>();
}

// Zone must derive from TackingMoneyZone, which AddVolume takes, and have the _cashPrefab and
// _tackingMoneyProgressView members set here.
template <typename Zone>
platform::SceneObject* BuildZoneTemplate(platform::World& world, std::string_view name, const glm::vec4& color)
{
    platform::SceneObject* root = world.CreateTemplate(std::string(name));
    auto* zone = root->AddComponent<Zone>();
    zone->_cashPrefab = CashBundle(world);
    AddVolume(world, *root, *zone);
    AddFloorMarker(world, *root, color);
    zone->_tackingMoneyProgressView = &AddPriceLabel(world, *root);
    return root;
}

} // namespace

// Creates the template without looking for an existing one of that name; the level catalogue does
// that lookup before it calls this.
platform::SceneObject* BuildBuyingZoneTemplate(platform::World& world)
{
    return BuildZoneTemplate<BuyingZone>(world, kBuyingZoneTemplate, kBuyingColor);
}

platform::SceneObject* BuildUpgradeZoneTemplate(platform::World& world)
{
    return BuildZoneTemplate<UpgradeZone>(world, kUpgradeZoneTemplate, kUpgradeColor);
}

} // namespace Game
