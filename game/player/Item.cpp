/*
 * Reads and sets the kind by which an inventory search matches items.
 */
#include "game/player/Item.h"

namespace Game {

EItemType Item::Type() const
{
    return _type;
}

void Item::SetType(EItemType type)
{
    _type = type;
}

} // namespace Game
