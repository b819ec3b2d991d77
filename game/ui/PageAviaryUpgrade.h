#pragma once
// The page where the player picks an aviary's next animal after its level rose.
//   PageAviaryUpgrade - a page (Page_ORV) with one UpgradeButton per animal slot, in display
//                       order; Setup binds every button to the aviary, in array order
//
// UIManager::ShowAviaryUpgradePage calls Setup right after asking the page to show. Buttons past
// the number of the aviary's variants hide themselves (UpgradeButton.h).

#include <vector>

#include "core/Object.h"
#include "game/ui/UpgradeButton.h"
#include "pages/Page_ORV.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class Aviary;

class PageAviaryUpgrade : public platform::ComponentOf<PageAviaryUpgrade, Orvella::Page_ORV> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<PageAviaryUpgrade>& fields);

    // --- Configuration ---
    std::vector<platform::Ref<UpgradeButton>> _upgradeButtons; // one per animal slot, in display order

    // --- Operations ---
    void Setup(Aviary* aviary);
};

} // namespace Game
