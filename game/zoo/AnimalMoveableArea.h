#pragma once
// The ground an aviary's animal wanders on.
//   AnimalMoveableArea - a rectangle centred on its object's position, _size wide along world x
//                        and deep along world z; GetRandomPoint draws a point of it
//
// The rectangle lies level at the object's height and does not turn with the object. Points
// come from the world's seeded random source, so a seed gives the same wander every run.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Component.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class AnimalMoveableArea : public platform::ComponentOf<AnimalMoveableArea> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<AnimalMoveableArea>& fields);

    // --- Configuration ---
    glm::vec2 _size{1.0f, 1.0f}; // metres: width along world x, depth along world z

    // --- Operations ---
    // A point of the rectangle, edges included, at the height of the object's position.
    glm::vec3 GetRandomPoint() const;
};

} // namespace Game
