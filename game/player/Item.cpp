/*
 * Stores an item's kind and lists the field for the loader under "Type".
 */
#include "game/player/Item.h"

#include "core/Fields.h"

namespace Game {

EItemType Item::Type() const
{
    return _type;
}

void Item::SetType(EItemType type)
{
    _type = type;
}

void Item::DescribeFields(platform::FieldList<Item>& fields)
{
    fields.Add("Type", &Item::_type);
}

} // namespace Game
