/*
 * Registers the icon name, the stars and the price multiplier as named fields, in a single chain
 * of Add calls.
 */
#include "game/zoo/AviaryAnimalInfo.h"

#include "core/Fields.h"

namespace Game {

void AviaryAnimalInfo::DescribeFields(platform::FieldList<AviaryAnimalInfo>& fields)
{
    fields.Add("AnimalIcon", &AviaryAnimalInfo::AnimalIcon)
        .Add("Stars", &AviaryAnimalInfo::Stars)
        .Add("MoneyMultiplier", &AviaryAnimalInfo::MoneyMultiplier);
}

} // namespace Game
