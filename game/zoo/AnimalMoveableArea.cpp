/*
 * Draws evenly placed wander points from a level rectangle around the object.
 */
#include "game/zoo/AnimalMoveableArea.h"

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "random/Random.h"

namespace Game {

glm::vec3 AnimalMoveableArea::GetRandomPoint() const
{
    const glm::vec3 centre = Owner().Position();
    const glm::vec2 half = _size * 0.5f;
    platform::Random& random = GetWorld().GetRandom();
    // With _size {4, 6}, x is drawn from -2 to 2 and z from -3 to 3.
    const float x = random.Range(-half.x, half.x);
    const float z = random.Range(-half.y, half.y);
    return {centre.x + x, centre.y, centre.z + z};
}

void AnimalMoveableArea::DescribeFields(platform::FieldList<AnimalMoveableArea>& fields)
{
    fields.Add("_size", &AnimalMoveableArea::_size);
}

} // namespace Game
