// The game's components as the loader, the inspector and `dump` see them: each member by the
// name its design gives it and with its kind, and live values read and set through scenario
// commands on a walking player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/economy/ItemGiver.h"
#include "game/economy/SeparateTrigger.h"
#include "game/player/WalkingPlayerFixture.h"
#include "scenario/Scenario.h"
#include "support/RunScript.h"

namespace Game::testing {
namespace {

// The descriptions that the game registers for its components are compared with a table written
// out by hand, then used through scenario scripts on a running engine. The first two tests need
// only a registry: one walks the table and compares it with what is registered, the other sets an
// enum member by name. The fixture further down adds the same registrations and the core commands
// to a walking player, so that a script reads and sets the members of live components. Any change
// to a game component's described members has to be made in the table too.
struct Member {
    std::string name;
    // Compared letter by letter, so nested kinds are spelled out in full, as in "list of list of
    // reference to AviaryAnimalInfo".
    std::string kind;   // FieldType::Describe
    bool configuration; // false: a read-only property
};

// One registered type, base types included. A derived type repeats the members it inherits:
// TopDownMovement begins with the IsMoving and MoveDirection of MovementInfo and goes on with its
// own.
struct Described {
    std::string type;
    // The order counts, because the test compares whole lists: swapping two members in a
    // description fails even when names and kinds are right.
    std::vector<Member> members; // bases' first, in the order given
};

// Names for the third value of a Member, so that a table row says which members a level or a `set`
// may change and which can only be read. They must agree with the meaning of `configuration`: true
// for a field.
constexpr bool kField = true;
constexpr bool kProperty = false;

// A renamed or retyped member breaks level files and scripts that name it.
const std::vector<Described> kGameMembers = {
    {"Player", {{"Movement", "reference to MovementInfo", kProperty}, {"Inventory", "reference to Inventory", kProperty}}},
    {"MovementInfo", {{"IsMoving", "bool", kProperty}, {"MoveDirection", "vector3", kProperty}}},
    {"TopDownMovement",
     {{"IsMoving", "bool", kProperty},
      {"MoveDirection", "vector3", kProperty},
      {"MovementEnabled", "bool", kProperty},
      {"_moveSpeed", "number", kField},
      {"_rotateSpeed", "number", kField},
      {"_characterController", "reference to CharacterController", kProperty},
      {"_moveDirection", "vector3", kProperty}}},
    {"Inventory",
     {{"_itemsContainer", "reference to an object", kField},
      {"_maxItemsCount", "integer", kField},
      {"_offset", "number", kField},
      {"_items", "list of reference to Item", kProperty},
      {"Count", "integer", kProperty},
      {"IsFull", "bool", kProperty},
      {"IsEmpty", "bool", kProperty}}},
    {"TweenMovable", {{"_defaultAnimDuration", "number", kProperty}}},
    {"Item", {{"_defaultAnimDuration", "number", kProperty}, {"Type", "enum EItemType", kField}}},
    {"CharacterAnimatorController", {{"_animator", "reference to Animator", kProperty}}},
    {"PlayerAnimatorController", {{"_animator", "reference to Animator", kProperty}, {"_player", "reference to Player", kProperty}}},
    {"ScaleOnEnableTween", {{"_smokeParticle", "reference to ParticleEffect", kField}}},
    {"SeparateTrigger", {}},
    {"InteractableZone", {{"TriggerZone", "reference to SeparateTrigger", kField}}},
    {"ItemGiver",
     {{"TriggerZone", "reference to SeparateTrigger", kField},
      {"_itemPrefab", "template Item", kField},
      {"_itemSpawnPoint", "reference to an object", kField}}},
    {"TrashBin", {{"TriggerZone", "reference to SeparateTrigger", kField}}},
    {"AIMovement", {{"_agent", "reference to NavMeshAgent", kProperty}}},
    {"Animal",
     {{"_agent", "reference to NavMeshAgent", kProperty},
      {"_moveableArea", "reference to AnimalMoveableArea", kField},
      {"_isInteracting", "bool", kProperty},
      {"IsWandering", "bool", kProperty},
      {"_animator", "reference to Animator", kProperty}}},
    {"AnimalMoveableArea", {{"_size", "vector2", kField}}},
    {"Room", {{"PlayerInRoom", "bool", kProperty}}},
    {"Aviary",
     {{"PlayerInRoom", "bool", kProperty},
      {"PrefsBaseTag", "text", kField},
      {"_customerInteractTime", "number", kField},
      {"_toiletRoom", "reference to ToiletRoom", kField},
      {"_tipsPrefab", "template Tips", kField},
      {"_roomLevel", "reference to LevelByUpgrades", kField},
      {"_animalsLevels", "list of list of reference to AviaryAnimalInfo", kField},
      {"State", "enum EAviaryState", kProperty},
      {"Level", "integer", kProperty},
      {"LevelVariantCount", "integer", kProperty},
      {"CurrentCustomer", "reference to Customer", kProperty},
      {"CurrentAviaryAnimalInfo", "reference to AviaryAnimalInfo", kProperty},
      {"AviaryObjects", "list of reference to AviaryObject", kProperty},
      {"Animals", "list of reference to Animal", kProperty},
      {"TipsLying", "integer", kProperty}}},
    {"AviaryAnimalInfo",
     {{"AnimalIcon", "text", kField}, {"Stars", "integer", kField}, {"MoneyMultiplier", "integer", kField}}},
    {"AviaryObject",
     {{"TriggerZone", "reference to SeparateTrigger", kField},
      {"_clean", "list of reference to an object", kField},
      {"_dirty", "list of reference to an object", kField},
      {"_cleanSpeed", "number", kField},
      {"State", "enum EAviaryObjectState", kProperty},
      {"CleanProgress", "number", kProperty}}},
    {"AviaryCleaningSign", {{"_aviary", "reference to Aviary", kField}}},
    {"CameraController",
     {{"_camera", "reference to Camera", kField},
      {"_defaultVC", "reference to VirtualCamera", kField},
      {"_rightSideVC", "reference to VirtualCamera", kField},
      {"_leftSideVC", "reference to VirtualCamera", kField},
      {"_focusVC", "reference to VirtualCamera", kField},
      {"_aviaryVC", "reference to VirtualCamera", kField},
      {"_defaultCameraLayers", "integer", kField},
      {"_aviaryCameraLayers", "integer", kField},
      {"LiveCamera", "reference to VirtualCamera", kProperty},
      {"IsFocusing", "bool", kProperty}}},
    {"RoomCameraController", {{"_cameraSide", "enum ERoomCameraSide", kField}}},
    {"LookAtCamera", {}},
    {"TutorialArrow", {{"_arrow", "reference to an object", kField}}},
    {"UIManager",
     {{"_gameplayPage", "reference to Page_ORV", kField},
      {"_aviaryUpgradePage", "reference to PageAviaryUpgrade", kField},
      {"_viewsContainer", "reference to an object", kField},
      {"_aviaryInteractViewPrefab", "template InteractView", kField},
      {"_receptionInteractViewPrefab", "template InteractView", kField},
      {"_needPaperViewPrefab", "template UIFollowObject", kField}}},
    {"UIFollowObject",
     {{"_offset", "vector2", kField},
      {"_clampToTheCanvasBoundaries", "bool", kField},
      {"_updateMethod", "enum UpdateMethod", kField},
      {"Offscreen", "bool", kProperty},
      {"Placement", "vector2", kProperty}}},
    {"InteractView",
     {{"_offset", "vector2", kField},
      {"_clampToTheCanvasBoundaries", "bool", kField},
      {"_updateMethod", "enum UpdateMethod", kField},
      {"Offscreen", "bool", kProperty},
      {"Placement", "vector2", kProperty},
      {"_fillImage", "reference to Image", kField}}},
    {"SaveableObjectsHelper", {}},
    {"LevelInstaller",
     {{"_uiManager", "reference to UIManager", kField},
      {"_cameraController", "reference to CameraController", kField},
      {"_zooInfo", "reference to ZooInfo", kField},
      {"_playerSpawnPoint", "reference to an object", kField}}},
    {"MoneyManager", {{"_startMoney", "integer", kField}, {"Money", "integer", kProperty}}},
    {"MoneyView", {{"_countDisplay", "reference to Text", kField}}},
    {"StarsCountView",
     {{"_fillProgress", "reference to Image", kField},
      {"_starsCountDisplay", "reference to Text", kField},
      {"_levelDisplay", "reference to Text", kField}}},
    {"PageAviaryUpgrade", {{"_upgradeButtons", "list of reference to UpgradeButton", kField}}},
    {"UpgradeButton",
     {{"_animalIndex", "integer", kField},
      {"_image", "reference to Image", kField},
      {"_starsCountDisplay", "reference to Text", kField},
      {"_moneyCountDisplay", "reference to Text", kField},
      {"BoundAviary", "reference to Aviary", kProperty}}},
    {"UpgradeButtonPress",
     {{"_upgradeButton", "reference to UpgradeButton", kField}, {"_action", "enum EAction", kField}}},
    {"CentredRow", {{"_items", "list of reference to RectTransform", kField}, {"_spacing", "number", kField}}},
    {"MoneyKeeper",
     {{"TriggerZone", "reference to SeparateTrigger", kField},
      {"Money", "integer", kField},
      {"moneyCountForMaxVisualFill", "integer", kField},
      {"_receivePoint", "reference to an object", kField},
      {"_prefab", "template Cash", kField},
      {"cashModels", "list of reference to Cash", kField},
      {"HasMoney", "bool", kProperty},
      {"interactablePlayer", "reference to Player", kProperty}}},
    {"Cash",
     {{"_defaultAnimDuration", "number", kProperty},
      {"_standardPos", "vector3", kProperty},
      {"_standardEulerAngles", "vector3", kProperty}}},
    {"Tips", {{"_defaultAnimDuration", "number", kProperty}, {"_tipsCount", "integer", kField}}},
    {"ZooInfo",
     {{"ToiletRooms", "list of reference to ToiletRoom", kField},
      {"MainReception", "reference to Reception", kField},
      {"ToiletPapperGiver", "reference to ItemGiver", kField},
      {"ExitPoint", "reference to an object", kField},
      {"_aviaries", "list of reference to Aviary", kField},
      {"Stars", "integer", kProperty},
      {"ZooLevel", "integer", kProperty},
      {"TargetStars", "integer", kProperty},
      {"HasAvailableAviary", "bool", kProperty},
      {"AwailableAviaries", "list of reference to Aviary", kProperty}}},
    {"Toilet",
     {{"TriggerZone", "reference to SeparateTrigger", kField},
      {"_usingTime", "number", kField},
      {"_maxUsageCount", "integer", kField},
      {"_uiPointer", "reference to an object", kField},
      {"_customerSitPoint", "reference to an object", kField},
      {"_door", "reference to an object", kField},
      {"_openDoorAngle", "number", kField},
      {"_closeDoorAngle", "number", kField},
      {"_uiManager", "reference to UIManager", kProperty},
      {"_needPaperView", "reference to UIFollowObject", kProperty},
      {"State", "enum EToiletState", kProperty},
      {"CurrentUsage", "integer", kProperty},
      {"CurrentCustomer", "reference to Customer", kProperty}}},
    {"ToiletRoom",
     {{"PlayerInRoom", "bool", kProperty},
      {"_moneyPerCustomer", "integer", kField},
      {"_moneyKeeper", "reference to MoneyKeeper", kField},
      {"_toilets", "list of reference to Toilet", kField},
      {"HasFreeToilet", "bool", kProperty},
      {"HasNeedPaperToilet", "bool", kProperty}}},
    {"Reception",
     {{"TriggerZone", "reference to SeparateTrigger", kField},
      {"_upgradeZone", "reference to UpgradeZone", kField},
      {"_moneyKeeper", "reference to MoneyKeeper", kField},
      {"_stickman", "reference to an object", kField},
      {"_orderPoints", "list of reference to an object", kField},
      {"_moneyPerCustomer", "integer", kField},
      {"_interactSpeed", "number", kField},
      {"OrderIsFull", "bool", kProperty},
      {"QueueLength", "integer", kProperty},
      {"InteractProgress", "number", kProperty},
      {"ServedCount", "integer", kProperty},
      {"ReceptionistHired", "bool", kProperty}}},
    {"Cleaner",
     {{"_agent", "reference to NavMeshAgent", kProperty},
      {"_rooms", "list of reference to Aviary", kField},
      {"_levelByUpgrades", "reference to LevelByUpgrades", kField},
      {"_stats", "list of record StatsByLevel", kField},
      {"_customerAnimatorController", "reference to CustomerAnimatorController", kProperty},
      {"_startPosition", "vector3", kProperty},
      {"_currentInteractDuration", "number", kProperty},
      {"_isCleaning", "bool", kProperty},
      {"Level", "integer", kProperty}}},
    {"Tutorial",
     {{"_skipTutorial", "bool", kField},
      {"_tutorialArrow", "reference to TutorialArrow", kField},
      {"_firstAviary", "reference to Aviary", kField},
      {"_secondAviaryBZ", "reference to BuyingZone", kField},
      {"_toiletBZ", "reference to BuyingZone", kField},
      {"_toiletRoom", "reference to ToiletRoom", kField},
      {"_papperGiver", "reference to ItemGiver", kField},
      {"_cameraController", "reference to CameraController", kProperty},
      {"_mapInfo", "reference to ZooInfo", kProperty},
      {"_receptionTutorialKey", "text", kProperty},
      {"_cleaningTutorialKey", "text", kProperty},
      {"_toiletTutorialKey", "text", kProperty}}},
    {"Porter",
     {{"_agent", "reference to NavMeshAgent", kProperty},
      {"_levelByUpgrades", "reference to LevelByUpgrades", kField},
      {"_stats", "list of record StatsByLevel", kField},
      {"_toiletRooms", "list of reference to ToiletRoom", kField},
      {"_shelf", "reference to ItemGiver", kField},
      {"_mapInfo", "reference to ZooInfo", kProperty},
      {"_inventory", "reference to Inventory", kProperty},
      {"_customerAnimatorController", "reference to CustomerAnimatorController", kProperty},
      {"_startPos", "vector3", kProperty},
      {"_isCarrying", "bool", kProperty},
      {"Level", "integer", kProperty}}},
    {"Customer",
     {{"_agent", "reference to NavMeshAgent", kProperty},
      {"CustomerAnimator", "reference to CustomerAnimatorController", kProperty},
      {"_mapInfo", "reference to ZooInfo", kProperty}}},
    {"CustomerAnimatorController",
     {{"_animator", "reference to Animator", kProperty}, {"_agent", "reference to NavMeshAgent", kProperty}}},
    {"CustomersManager",
     {{"_customerPrefabs", "list of template Customer", kField},
      {"_spawnPoint", "reference to an object", kField},
      {"_spawnInterval", "number", kField},
      {"_reception", "reference to Reception", kField},
      {"SpawnedCount", "integer", kProperty},
      {"StuckCustomers", "integer", kProperty}}},
    {"TackingMoneyZone",
     {{"TriggerZone", "reference to SeparateTrigger", kField},
      {"_cashPrefab", "template Cash", kField},
      {"CurrentCost", "integer", kProperty},
      {"AllMoneyTaken", "bool", kProperty}}},
    {"TackingMoneyProgressView", {{"_currentCostDisplay", "reference to Text", kField}}},
    {"BuyingZone",
     {{"TriggerZone", "reference to SeparateTrigger", kField},
      {"_cashPrefab", "template Cash", kField},
      {"CurrentCost", "integer", kProperty},
      {"AllMoneyTaken", "bool", kProperty},
      {"DefaultCost", "integer", kField},
      {"PrefsBaseTag", "text", kField},
      {"_tackingMoneyProgressView", "reference to TackingMoneyProgressView", kField},
      {"_unlockedObj", "reference to an object", kField},
      {"_starsForPurchase", "integer", kField}}},
    {"UpgradeZone",
     {{"TriggerZone", "reference to SeparateTrigger", kField},
      {"_cashPrefab", "template Cash", kField},
      {"CurrentCost", "integer", kProperty},
      {"AllMoneyTaken", "bool", kProperty},
      {"DefaultCost", "integer", kField},
      {"PrefsBaseTag", "text", kField},
      {"_tackingMoneyProgressView", "reference to TackingMoneyProgressView", kField}}},
    {"LevelByUpgrades", {{"_upgradesZones", "list of reference to UpgradeZone", kField}, {"Level", "integer", kProperty}}},
    {"ShowByBuyingZone",
     {{"_tackingMoneyZones", "list of reference to TackingMoneyZone", kField}, {"_buyingZonesArePurchased", "bool", kProperty}}},
    {"HideByBuyingZone",
     {{"_tackingMoneyZones", "list of reference to TackingMoneyZone", kField}, {"_buyingZonesArePurchased", "bool", kProperty}}},
    {"HideByLevel", {{"_levelForUnlock", "integer", kField}}},
    {"UIFollowAnchor", {{"_anchor", "reference to an object", kField}}},
    {"MusicPlayer", {}},
    {"FloatingJoystickView", {}},
};

// Works in both directions. Each row of the table must be registered with exactly these members,
// and at the end the list of names must match, so a component that is registered but missing from
// the table fails as well.
TEST(GameMembers, EachTypeDescribesItsMembersByTheirNamesAndKinds)
{
    // A registry of its own holds the game's types alone. One shared with an engine could hold
    // further types, which the comparison of names at the end would report as unlisted.
    platform::ComponentRegistry registry;
    RegisterGameComponents(registry);
    std::vector<std::string> expectedNames;
    for (const Described& described : kGameMembers) {
        expectedNames.push_back(described.type);
        const platform::ComponentType* type = registry.Find(described.type);
        // Find gives null for an unknown name. The assertion ends the test there, before the
        // pointer is used, so the rows after a missing type are not checked in that run.
        ASSERT_NE(type, nullptr) << described.type;
        std::vector<std::string> found;
        for (const platform::FieldDescription& member : type->Members()) {
            // Each member becomes one line of text, such as "Count: integer (read-only)", so that
            // a mismatch prints readable lists and name, kind and access are compared in one go.
            found.push_back(member.name + ": " + member.type.Describe() + (member.configuration ? "" : " (read-only)"));
        }
        std::vector<std::string> expected;
        for (const Member& member : described.members) {
            // Must be put together exactly like the line for the found member; a change to one
            // format has to be made in the other too.
            expected.push_back(member.name + ": " + member.kind + (member.configuration ? "" : " (read-only)"));
        }
        // An expectation and not an assertion, so a single run reports every type whose members
        // differ.
        EXPECT_EQ(found, expected) << described.type;
    }
    // Both lists are sorted because the table follows the reader's convenience and the order of
    // registration is not part of the contract. A type entered twice in the table still fails,
    // since the lists then differ in length.
    std::sort(expectedNames.begin(), expectedNames.end());
    std::vector<std::string> registered = registry.Names();
    std::sort(registered.begin(), registered.end());
    EXPECT_EQ(registered, expectedNames) << "every registered game type is listed here";
}

// An enum member travels as its name in both directions. A wrong name must be refused with the
// accepted ones listed, so that whoever writes a level file can correct it from the message alone.
TEST(GameMembers, EnumFields_TakeTheirNames_AndAMisspeltNameListsThem)
{
    platform::ComponentRegistry registry;
    RegisterGameComponents(registry);
    // A bare component with no object or world around it: setting and reading a described member
    // needs nothing but the instance.
    Item item;
    const platform::ComponentType& type = registry.Get("Item");
    type.SetField(item, "Type", platform::JsonValue("ToiletPapper"), {});
    EXPECT_EQ(item.Type(), EItemType::ToiletPapper);
    // Reading gives back the name and not a number, so a dumped value can be written into a level
    // as it stands.
    EXPECT_EQ(type.FindMember("Type")->read(item).AsString(), "ToiletPapper");
    try {
        // One p short of the enum's own spelling. The match is exact, so the usual English
        // spelling is an error here.
        type.SetField(item, "Type", platform::JsonValue("ToiletPaper"), {});
        FAIL() << "a misspelt name was taken";
    } catch (const platform::FieldError& e) {
        // The whole message is compared: the member, the rejected value, the enum type and its
        // names. Adding a value to EItemType changes this text and the test with it.
        EXPECT_EQ(std::string(e.what()), "Type: 'ToiletPaper' is not a EItemType (None, ToiletPapper)");
    }
    // The value set above must survive the refused one, so the name has to be looked up before the
    // member is written.
    EXPECT_EQ(item.Type(), EItemType::ToiletPapper) << "left as it was";
}

// Adds to the walking player what a script needs: descriptions of the game's types, the commands,
// and a shelf as a second object whose references can be read and set.
class GameInspectTest : public WalkingPlayerTest {
protected:
    GameInspectTest()
    {
        // The player already exists at this point, built by the base fixture from C++ types. The
        // registration is what lets a script find a component by its type name and reach its
        // members.
        RegisterGameComponents(world.ComponentTypes());
        platform::AddCoreCommands(commands);
        // The volume lies twenty metres along x, out of reach of the few steps taken in these
        // tests, so the player does not walk into the giver's zone and the inventory changes only
        // when a test changes it.
        SeparateTrigger* volume = Volume<SeparateTrigger>("ShelfVolume", {20.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
        // The helper keeps the object inactive until the lambda has run, so the giver has its
        // TriggerZone before it is created. The item template is deliberately left unset; the
        // tests read it as "none" and later set it.
        CreateConfigured<ItemGiver>("Shelf", {20.0f, 0.0f, 3.0f}, [&](ItemGiver& giver) { giver.TriggerZone = volume; });
        engine.Frame();
        // Taken from the live object, so the scripts need not assume what name or place
        // Instantiate gave the player.
        path = player->Owner().Path();
    }

    // Gives 0 when every line of the script holds and 1 when one fails, with the reason left in
    // `failure`. A test that expects 1 should check the reason too, or an unrelated error would
    // satisfy it.
    int Run(const std::string& text) { return testing_support::RunScript(engine, commands, text, failure); }

    platform::ScenarioCommands commands;
    std::string path;
    std::string failure;
};

TEST_F(GameInspectTest, LiveValues_ReadThroughTheDescriptions)
{
    // The last line is meant to fail. A component is found under the name of its base, so
    // MovementInfo reaches the TopDownMovement on the player, but only the members described for
    // that base can be named. A reference to a component reads as the path of its object, which is
    // why Player.Movement equals the player's own path.
    EXPECT_EQ(Run("expect get " + path + " TopDownMovement.IsMoving == false\n"
                  "expect get " + path + " Inventory.Count == 0\n"
                  "expect get " + path + " Inventory.IsEmpty == true\n"
                  "expect get " + path + " Player.Movement == " + path + "\n"
                  "expect get " + path + " MovementInfo.MovementEnabled == true\n"),
              1)
        << "MovementInfo has no MovementEnabled: only TopDownMovement does";
    // Ties the 1 above to the last line of the script, not to one of the four before it, and
    // checks that the members which do exist are offered.
    EXPECT_NE(failure.find("MovementInfo has no member 'MovementEnabled' (members: IsMoving, MoveDirection)"), std::string::npos)
        << failure;

    Stick(1.0f, 0.0f);
    // The stick set above counts from the next frame on, so frames have to run before the movement
    // reports it.
    Frames(2);
    // Changed from C++ behind the script's back: the next script must see the new count.
    inventory->AddItem(NewRoll());
    // The same members as before now give the opposite answers, so values are read at the moment
    // of the command and not remembered. A vector is written with commas and no spaces, and an
    // unset template reads as "none".
    EXPECT_EQ(Run("expect get " + path + " TopDownMovement.IsMoving == true\n"
                  "expect get " + path + " MovementInfo.MoveDirection == 1,0,0\n"
                  "expect get " + path + " Inventory.Count == 1\n"
                  "expect get " + path + " Inventory.IsEmpty == false\n"
                  "expect get Shelf ItemGiver.TriggerZone == ShelfVolume\n"
                  "expect get Shelf ItemGiver._itemPrefab == none\n"),
              0)
        << failure;
}

TEST_F(GameInspectTest, Set_ChangesConfigurationThePlayerThenUses)
{
    // A number is parsed from the text, while a template is looked up by name: "Roll" is the one
    // the base fixture creates. Reading it back gives the name again.
    EXPECT_EQ(Run("set " + path + " TopDownMovement._moveSpeed 0\n"
                  "set Shelf ItemGiver._itemPrefab Roll\n"
                  "expect get Shelf ItemGiver._itemPrefab == Roll\n"),
              0)
        << failure;
    // Looks at the C++ member itself, so the script must have written to the component that the
    // player uses and not to a copy.
    EXPECT_EQ(movement->_moveSpeed, 0.0f);
    const glm::vec3 before = Position();
    Stick(1.0f, 0.0f);
    // At the default 5 metres per second ten frames would carry the player 10 x 5 / 60, about 0.83
    // metres, far beyond the tolerance below.
    Frames(10);
    EXPECT_NEAR(Position().x, before.x, 1e-4f) << "no speed, no walk";

    // Count is derived from the items held, so it is described as a property and a `set` on it has
    // to fail instead of being quietly ignored.
    EXPECT_EQ(Run("set " + path + " Inventory.Count 2\n"), 1);
    EXPECT_NE(failure.find("Inventory.Count is read-only"), std::string::npos) << failure;
    // The name is one letter short of an existing template. It must be matched whole; taking the
    // nearest or the first that begins this way would hide a typing error in a level.
    EXPECT_EQ(Run("set Shelf ItemGiver._itemPrefab Rol\n"), 1);
    EXPECT_NE(failure.find("no template named 'Rol'"), std::string::npos) << failure;
}

} // namespace
} // namespace Game::testing
