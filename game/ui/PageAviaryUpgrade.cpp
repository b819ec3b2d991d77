/*
 * Hands one aviary to the page's buttons in list order, skipping empty references; the pointer is
 * passed on as given, null included.
 */
#include "game/ui/PageAviaryUpgrade.h"

#include "core/Fields.h"

namespace Game {

void PageAviaryUpgrade::DescribeFields(platform::FieldList<PageAviaryUpgrade>& fields)
{
    fields.Add("_upgradeButtons", &PageAviaryUpgrade::_upgradeButtons);
}

void PageAviaryUpgrade::Setup(Aviary* aviary)
{
    for (const auto& button : _upgradeButtons) {
        if (UpgradeButton* found = button.Get()) found->Setup(aviary);
    }
}

} // namespace Game
