#pragma once
// One animal variant of an aviary, on the object whose subtree holds its animals and objects.
//   AviaryAnimalInfo - its icon on the upgrade page, the stars choosing it earns and the multiplier
//                      of the reception's ticket price while it is shown
//
// The aviary shows a variant by switching its object on, and hides it by switching it off.

#include <string>

#include "core/Component.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class AviaryAnimalInfo : public platform::ComponentOf<AviaryAnimalInfo> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<AviaryAnimalInfo>& fields);

    // --- Configuration ---
    std::string AnimalIcon;  // the sprite's name on the upgrade page
    int Stars = 3;           // awarded to the zoo when the player chooses this variant
    int MoneyMultiplier = 3; // times the reception's ticket price while this variant is shown
};

} // namespace Game
