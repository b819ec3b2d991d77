/*
 * Fills a component registry with the game's component types, tying each C++ type to the text name
 * it is registered under. It is one straight run of Register calls on a registry the caller owns,
 * and it ends by handing that registry on so the UI types join the same set. No state is kept here
 * and nothing is returned: the whole effect is on the registry passed in.
 */
#include "game/GameComponents.h"

#include "core/ComponentRegistry.h"
#include "framework/sfx/MusicPlayer.h"
#include "game/economy/BuyingZone.h"
#include "game/economy/Cash.h"
#include "game/economy/HideByBuyingZone.h"
#include "game/economy/HideByLevel.h"
#include "game/economy/InteractableZone.h"
#include "game/economy/ItemGiver.h"
#include "game/economy/LevelByUpgrades.h"
#include "game/economy/MoneyKeeper.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/MoneyView.h"
#include "game/economy/SeparateTrigger.h"
#include "game/economy/ShowByBuyingZone.h"
#include "game/economy/TackingMoneyProgressView.h"
#include "game/economy/TackingMoneyZone.h"
#include "game/economy/Tips.h"
#include "game/economy/TrashBin.h"
#include "game/economy/UpgradeZone.h"
#include "game/level/LevelInstaller.h"
#include "game/level/SaveableObjectsHelper.h"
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
#include "game/zoo/Animal.h"
#include "game/zoo/AnimalMoveableArea.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/AviaryAnimalInfo.h"
#include "game/zoo/AviaryCleaningSign.h"
#include "game/zoo/AviaryObject.h"
#include "game/zoo/Tutorial.h"
#include "game/zoo/Cleaner.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomerAnimatorController.h"
#include "game/zoo/CustomersManager.h"
#include "game/zoo/Porter.h"
#include "game/zoo/Reception.h"
#include "game/zoo/Room.h"
#include "game/zoo/Toilet.h"
#include "game/zoo/ToiletRoom.h"
#include "game/zoo/ZooInfo.h"
#include "input/FloatingJoystickView.h"
#include "ui/Image.h" // the joystick view's parts, which it reaches inline

namespace Game {

// Must run before a component is looked up by name in this registry. A new component needs its
// header included above and a line here. The lines have no conditions, so each call registers the
// full set.
void RegisterGameComponents(platform::ComponentRegistry& registry)
{
    // The compiler checks the type but not the text: a misspelt name still builds and registers
    // the type under the wrong one. Renaming a class leaves its text as it was, so data that uses
    // the old name keeps matching until the text is changed too.
    registry.Register<Player>("Player");
    registry.Register<MovementInfo>("MovementInfo");
    registry.Register<TopDownMovement>("TopDownMovement");
    registry.Register<Inventory>("Inventory");
    registry.Register<TweenMovable>("TweenMovable");
    registry.Register<Item>("Item");
    registry.Register<CharacterAnimatorController>("CharacterAnimatorController");
    // Has a line of its own beside CharacterAnimatorController, as CustomerAnimatorController does
    // below; each type here is registered singly, under its own name.
    registry.Register<PlayerAnimatorController>("PlayerAnimatorController");
    registry.Register<ScaleOnEnableTween>("ScaleOnEnableTween");
    // The lines are grouped by the folder of their headers: player above, economy from here, then
    // zoo from AIMovement and level at SaveableObjectsHelper. No call uses the result of an
    // earlier one.
    registry.Register<SeparateTrigger>("SeparateTrigger");
    registry.Register<InteractableZone>("InteractableZone");
    registry.Register<ItemGiver>("ItemGiver");
    registry.Register<TrashBin>("TrashBin");
    registry.Register<TackingMoneyZone>("TackingMoneyZone");
    registry.Register<TackingMoneyProgressView>("TackingMoneyProgressView");
    registry.Register<BuyingZone>("BuyingZone");
    registry.Register<UpgradeZone>("UpgradeZone");
    registry.Register<LevelByUpgrades>("LevelByUpgrades");
    registry.Register<ShowByBuyingZone>("ShowByBuyingZone");
    registry.Register<HideByBuyingZone>("HideByBuyingZone");
    registry.Register<HideByLevel>("HideByLevel");
    registry.Register<MoneyManager>("MoneyManager");
    registry.Register<MoneyView>("MoneyView");
    registry.Register<MoneyKeeper>("MoneyKeeper");
    registry.Register<Cash>("Cash");
    registry.Register<Tips>("Tips");
    registry.Register<AIMovement>("AIMovement");
    registry.Register<ZooInfo>("ZooInfo");
    registry.Register<Customer>("Customer");
    registry.Register<CustomerAnimatorController>("CustomerAnimatorController");
    registry.Register<CustomersManager>("CustomersManager");
    registry.Register<Reception>("Reception");
    registry.Register<Room>("Room");
    registry.Register<Toilet>("Toilet");
    registry.Register<ToiletRoom>("ToiletRoom");
    registry.Register<Animal>("Animal");
    registry.Register<AnimalMoveableArea>("AnimalMoveableArea");
    registry.Register<Aviary>("Aviary");
    registry.Register<AviaryAnimalInfo>("AviaryAnimalInfo");
    registry.Register<AviaryObject>("AviaryObject");
    registry.Register<AviaryCleaningSign>("AviaryCleaningSign");
    registry.Register<Cleaner>("Cleaner");
    registry.Register<Porter>("Porter");
    registry.Register<Tutorial>("Tutorial");
    registry.Register<SaveableObjectsHelper>("SaveableObjectsHelper");
    registry.Register<LevelInstaller>("LevelInstaller");
    // The framework's and the engine's pieces a level lists that the engine doesn't register.
    registry.Register<Tovrin::MusicPlayer>("MusicPlayer");
    // The name leaves out the C++ namespace, as MusicPlayer's does, so types from Game, Tovrin and
    // platform share one flat set of names and must differ in the bare name.
    registry.Register<platform::FloatingJoystickView>("FloatingJoystickView");
    // Receives the same registry, so the names it adds must differ from those above as well.
    RegisterUiComponentTypes(registry);
}

} // namespace Game
