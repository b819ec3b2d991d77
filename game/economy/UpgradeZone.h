#pragma once
// A money-taking zone that goes away when paid for; LevelByUpgrades counts the paid ones.
//   UpgradeZone - on its first frame switches itself off when paid, else shows its price label;
//                 when paid, hides the label, switches its volume off and shrinks away
//
// Paid: the label shrinks out, the trigger object is switched off at once (the player is no
// longer noticed), and the zone's own transform shrinks to 0 in 0.25 s, after which its object
// is switched off.

#include <string>

#include "core/Object.h"
#include "game/economy/TackingMoneyProgressView.h"
#include "game/economy/TackingMoneyZone.h"
#include "game/level/ISaveable.h"
#include "tween/Tween.h"

namespace Game {

class UpgradeZone : public platform::ComponentOf<UpgradeZone, TackingMoneyZone>, public ISaveable {
public:
    // Its members for the loader and the inspector (core/Fields.h), TackingMoneyZone's first.
    static void DescribeFields(platform::FieldList<UpgradeZone>& fields);

    static constexpr float kShrinkSeconds = 0.25f; // the zone shrinking away when paid

    // --- Configuration ---
    int DefaultCost = 500;                                           // coins, the price
    std::string _prefsBaseTag = "UpgradeZone_";                      // save-key prefix (ISaveable.h)
    platform::Ref<TackingMoneyProgressView> _tackingMoneyProgressView; // the price label

    // --- Operations ---
    // Starts the payment only while something is owed.
    void StartInteract(Player& player) override;
    int GetDefaultCost() const override { return DefaultCost; }
    // The label reads the remaining cost.
    void UpdateCostDisplay();

    // --- ISaveable ---
    std::string PrefsBaseTag() const override { return _prefsBaseTag; }
    std::string GetSaveKey() const override { return Owner().Name(); }
    void SetSaveKey(const std::string& key) override { Owner().SetName(key); }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void MoneyTaken() override;

private:
    bool _subscribed = false;
};

} // namespace Game
