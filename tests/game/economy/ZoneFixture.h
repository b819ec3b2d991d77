#pragma once
// The walking player's engine (WalkingPlayerFixture.h) with what the money-taking zones work
// with: a wallet, the zoo's registry with star thresholds 10, 25, 50, a bundle template, and
// zones made on request. A zone's volume spans x 4..6 (the player's capsule touches it from
// x 3.5); its price label and its unlocked object are objects of their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "framework/sfx/SFXManager.h"
#include "game/economy/BuyingZone.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/SeparateTrigger.h"
#include "game/economy/TackingMoneyProgressView.h"
#include "game/economy/UpgradeZone.h"
#include "game/level/LevelSettings.h"
#include "game/economy/Cash.h"
#include "game/player/WalkingPlayerFixture.h"
#include "game/zoo/ZooInfo.h"
#include "prefs/PrefsStore.h"
#include "ui/Text.h"

namespace Game::testing {

class ZoneTest : public WalkingPlayerTest {
protected:
    ZoneTest()
    {
        wallet = world.CreateObject("Wallet")->AddComponent<MoneyManager>();
        settings.StarsForLevels = {10, 25, 50};
        zoo = CreateConfigured<ZooInfo>("Zoo", {0.0f, 0.0f, 0.0f}, [&](ZooInfo& info) { info._levelSettings = &settings; });
        _bundleTemplate = world.CreateTemplate("Bundle");
        _bundleTemplate->AddComponent<Cash>();
    }

    // A zone of the given kind, its label and volume; `configure` sets the rest before it is created.
    template <typename Zone, typename Configure>
    Zone* MakeZone(const std::string& name, int cost, Configure configure, float volumeX = 5.0f)
    {
        SeparateTrigger* volume = Volume<SeparateTrigger>(name + "Volume", {volumeX, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f});
        platform::SceneObject* labelObject = world.CreateObject(name + "Label");
        auto* text = labelObject->AddComponent<platform::Text>();
        auto* label = labelObject->AddComponent<TackingMoneyProgressView>();
        label->_currentCostDisplay = text;
        return CreateConfigured<Zone>(name, {5.0f, 0.0f, 3.0f}, [&](Zone& zone) {
            zone.TriggerZone = volume;
            zone._cashPrefab = _bundleTemplate->GetComponent<Cash>();
            zone.DefaultCost = cost;
            zone._tackingMoneyProgressView = label;
            configure(zone);
        });
    }
    BuyingZone* MakeBuyingZone(const std::string& name, int cost, int stars = 0, float volumeX = 5.0f)
    {
        platform::SceneObject* unlocked = world.CreateObject(name + "Fence");
        return MakeZone<BuyingZone>(
            name, cost,
            [&](BuyingZone& zone) {
                zone._unlockedObj = unlocked;
                zone._starsForPurchase = stars;
                zone._zooInfo = zoo;
            },
            volumeX);
    }
    UpgradeZone* MakeUpgradeZone(const std::string& name, int cost, float volumeX = 5.0f)
    {
        return MakeZone<UpgradeZone>(name, cost, [](UpgradeZone&) {}, volumeX);
    }
    // What an earlier run left in the store for a zone of that name.
    void StoreCost(const std::string& zoneName, int cost) { world.Prefs().SetInt(zoneName + "_currentCost", cost); }

    // Records each portion a zone takes (its size and frame) and each completion.
    void Watch(TackingMoneyZone& zone)
    {
        _lastCost = zone.CurrentCost();
        zone.OnCostChanged.Add([this, &zone] {
            portions.push_back(_lastCost - zone.CurrentCost());
            portionFrames.push_back(FrameNow());
            _lastCost = zone.CurrentCost();
        });
        zone.OnMoneyTaken.Add([this] { takenFrames.push_back(FrameNow()); });
    }
    std::vector<int64_t> Since(const std::vector<int64_t>& frames, int64_t from) const
    {
        std::vector<int64_t> since;
        for (int64_t frame : frames) since.push_back(frame - from);
        return since;
    }

    int SoundCount(std::string_view id) { return Tovrin::SFXManager::Instance()->StartedCount(id); }
    static std::string LabelText(const TackingMoneyProgressView& label) { return label._currentCostDisplay->text; }

    LevelSettings settings;
    MoneyManager* wallet = nullptr;
    ZooInfo* zoo = nullptr;
    std::vector<int> portions;
    std::vector<int64_t> portionFrames;
    std::vector<int64_t> takenFrames;

private:
    platform::SceneObject* _bundleTemplate = nullptr;
    int _lastCost = 0;
};

} // namespace Game::testing
