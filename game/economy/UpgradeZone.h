#pragma once
// A money-taking zone that goes away when paid for; LevelByUpgrades counts the paid ones.
//   UpgradeZone - on its first frame switches itself off when paid, else shows its price label;
//                 when paid, hides the label, switches its volume off and shrinks away
//
// Paid: the label shrinks out, the trigger object is switched off at once (the player is no
// longer noticed), and the zone's own transform shrinks to 0 in 0.25 s, after which its object
// is switched off.

#include "game/economy/PricedZone.h"

namespace Game {

class UpgradeZone : public PricedZone<UpgradeZone> {
public:
    // Its members for the loader and the inspector (core/Fields.h), TackingMoneyZone's first.
    static void DescribeFields(platform::FieldList<UpgradeZone>& fields);

    static constexpr float kShrinkSeconds = 0.25f; // the zone shrinking away when paid

    // The price, prefix "UpgradeZone_" and label: PricedZone.h.
    UpgradeZone() : PricedZone("UpgradeZone_") {}
    UpgradeZone(const UpgradeZone&) = default;

protected:
    void OnFirstFrame() override;
    void MoneyTaken() override;
};

} // namespace Game
