#pragma once
// A carried item: a flying object with a kind.
//   Item - a TweenMovable whose Type the inventory and its callers pick items by

#include "core/Component.h"
#include "game/player/EItemType.h"
#include "game/player/TweenMovable.h"

namespace Game {

class Item : public platform::ComponentOf<Item, TweenMovable> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Item>& fields);

    // --- Configuration (on the item template) ---
    EItemType _type = EItemType::None;

    // --- Properties ---
    EItemType Type() const;
    void SetType(EItemType type);
};

} // namespace Game
