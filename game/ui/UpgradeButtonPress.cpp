/*
 * Turns a button press into a call on the upgrade card it refers to. The field _action, set in
 * configuration, picks the call, so one class serves both of a card's controls.
 */
#include "game/ui/UpgradeButtonPress.h"

#include <array>

#include "core/EnumNames.h"
#include "core/Fields.h"

namespace Game {

// The actions' names, for the level file and the inspector.
constexpr auto DescribeEnum(UpgradeButtonPress::EAction)
{
    using Action = UpgradeButtonPress::EAction;
    // The unnamed parameter only selects this overload by its type. A new action needs a pair here
    // as well as a branch in OnClick, where a value other than Get previews.
    return std::to_array<platform::EnumName<Action>>({{Action::Preview, "Preview"}, {Action::Get, "Get"}});
}

void UpgradeButtonPress::DescribeFields(platform::FieldList<UpgradeButtonPress>& fields)
{
    fields.Add("_upgradeButton", &UpgradeButtonPress::_upgradeButton).Add("_action", &UpgradeButtonPress::_action);
}

void UpgradeButtonPress::OnClick()
{
    UpgradeButton* card = _upgradeButton.Get();
    if (!card) return;
    if (_action == EAction::Get) card->Get();
    else card->Preview();
}

} // namespace Game
