/*
 * Assembles the roll as a template: the item component gets its kind first, then the model builder
 * receives the same object.
 */
#include "game/player/PaperRollTemplate.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/art/Models.h"
#include "game/player/EItemType.h"
#include "game/player/Item.h"

namespace Game {

platform::SceneObject* BuildPaperRollTemplate(platform::World& world)
{
    platform::SceneObject* roll = world.CreateTemplate("PaperRoll");
    roll->AddComponent<Item>()->SetType(EItemType::ToiletPapper);
    BuildPaperRoll(world, roll);
    return roll;
}

} // namespace Game
