/*
 * Exposes the two movement queries; as they are virtual, the concrete subclass gives the answers.
 */
#include "game/player/MovementInfo.h"

#include "core/Fields.h"

namespace Game {

void MovementInfo::DescribeFields(platform::FieldList<MovementInfo>& fields)
{
    fields
        .Property("IsMoving", &MovementInfo::IsMoving)
        .Property("MoveDirection", &MovementInfo::MoveDirection);
}

} // namespace Game
