#pragma once
// What a buying zone and an upgrade zone share.
//   PricedZone<Derived> - a money-taking zone with a price, a save-key prefix (ISaveable.h) and
//                         a price label that follows the remaining cost; a paid zone ignores
//                         the player
//
// The subclass calls FollowCost on its first frame (the label then reads the cost after every
// portion) and describes these members first with DescribePricedFields.

#include <string>
#include <utility>

#include "core/Fields.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "game/economy/TackingMoneyProgressView.h"
#include "game/economy/TackingMoneyZone.h"
#include "game/level/ISaveable.h"
#include "game/player/Player.h"

namespace Game {

template <typename Derived>
class PricedZone : public platform::ComponentOf<Derived, TackingMoneyZone>, public ISaveable {
public:
    // --- Configuration ---
    int DefaultCost = 500;                                             // coins, the price
    std::string _prefsBaseTag;                                         // save-key prefix
    platform::Ref<TackingMoneyProgressView> _tackingMoneyProgressView; // the price label

    // --- Operations ---
    // Starts the payment only while something is owed.
    void StartInteract(Player& player) override
    {
        if (this->CurrentCost() > 0) TackingMoneyZone::StartInteract(player);
    }
    int GetDefaultCost() const override { return DefaultCost; }
    // The label reads the remaining cost.
    void UpdateCostDisplay()
    {
        if (TackingMoneyProgressView* label = _tackingMoneyProgressView.Get()) label->UpdateCostDisplay(this->CurrentCost());
    }

    // --- ISaveable ---
    std::string PrefsBaseTag() const override { return _prefsBaseTag; }
    std::string GetSaveKey() const override { return this->Owner().Name(); }
    void SetSaveKey(const std::string& key) override { this->Owner().SetName(key); }

protected:
    explicit PricedZone(std::string prefsBaseTag) : _prefsBaseTag(std::move(prefsBaseTag)) {}
    PricedZone(const PricedZone&) = default;

    static void DescribePricedFields(platform::FieldList<Derived>& fields)
    {
        fields.Add("DefaultCost", &PricedZone::DefaultCost)
            .Add("PrefsBaseTag", &PricedZone::_prefsBaseTag)
            .Add("_tackingMoneyProgressView", &PricedZone::_tackingMoneyProgressView);
    }

    void FollowCost()
    {
        this->OnCostChanged.Add(this, &PricedZone::UpdateCostDisplay);
        _followsCost = true;
        UpdateCostDisplay();
    }
    void OnDestroyed() override
    {
        if (_followsCost) this->OnCostChanged.Remove(this, &PricedZone::UpdateCostDisplay);
        TackingMoneyZone::OnDestroyed();
    }
    TackingMoneyProgressView* Label() const { return _tackingMoneyProgressView.Get(); }

private:
    bool _followsCost = false;
};

} // namespace Game
