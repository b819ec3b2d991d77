#pragma once
// A press control of an upgrade page's card, bound in the page's template.
//   UpgradeButtonPress - on each press of the Button on its object, calls Preview or Get
//                        (_action) on its card's UpgradeButton
//
// The Button must be on the object before this component (Sendrik's BaseButton takes it when
// created). A press with the card gone does nothing.

#include <cstdint>

#include "core/Object.h"
#include "game/ui/UpgradeButton.h"
#include "ui_library/buttons/BaseButton.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class UpgradeButtonPress : public platform::ComponentOf<UpgradeButtonPress, Sendrik::UI::Buttons::BaseButton> {
public:
    enum class EAction : int32_t { Preview = 0, Get = 1 };
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<UpgradeButtonPress>& fields);

    // --- Configuration ---
    platform::Ref<UpgradeButton> _upgradeButton; // the card it belongs to
    EAction _action = EAction::Preview;

protected:
    void OnClick() override;
};

} // namespace Game
