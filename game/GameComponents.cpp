#include "game/GameComponents.h"

#include "core/ComponentRegistry.h"
#include "game/economy/InteractableZone.h"
#include "game/economy/ItemGiver.h"
#include "game/economy/SeparateTrigger.h"
#include "game/economy/TrashBin.h"
#include "game/player/CharacterAnimatorController.h"
#include "game/player/Inventory.h"
#include "game/player/Item.h"
#include "game/player/MovementInfo.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/ScaleOnEnableTween.h"
#include "game/player/TopDownMovement.h"
#include "game/player/TweenMovable.h"
#include "game/ui/UiComponentTypes.h"
#include "game/zoo/AIMovement.h"

namespace Game {

void RegisterGameComponents(platform::ComponentRegistry& registry)
{
    registry.Register<Player>("Player");
    registry.Register<MovementInfo>("MovementInfo");
    registry.Register<TopDownMovement>("TopDownMovement");
    registry.Register<Inventory>("Inventory");
    registry.Register<TweenMovable>("TweenMovable");
    registry.Register<Item>("Item");
    registry.Register<CharacterAnimatorController>("CharacterAnimatorController");
    registry.Register<PlayerAnimatorController>("PlayerAnimatorController");
    registry.Register<ScaleOnEnableTween>("ScaleOnEnableTween");
    registry.Register<SeparateTrigger>("SeparateTrigger");
    registry.Register<InteractableZone>("InteractableZone");
    registry.Register<ItemGiver>("ItemGiver");
    registry.Register<TrashBin>("TrashBin");
    registry.Register<AIMovement>("AIMovement");
    RegisterUiComponentTypes(registry);
}

} // namespace Game
