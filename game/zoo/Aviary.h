#pragma once
// An animal enclosure: a room that shows one animal variant, takes one visitor at a time and
// gets dirty after every visit.
//   Aviary - Free takes a visitor (TryTakeCustomer) and turns Occupied while the visitor walks in
//            and watches for _customerInteractTime seconds; at the end the visitor is sent on, a
//            tip may drop, every cleanable object turns dirty and the aviary is Contaminated
//            until all of them are clean again, then Free
//
// State lives in the preferences store under the save key (its object's name) + "_savedState"
// and is read and written there on every access. A run that ended with a visitor inside loads as
// Contaminated: that visitor is gone and the aviary must be cleaned. A stored dirty state dirties
// every object at load and raises OnAviaryStateChanged once; a stored Free raises nothing.
//
// Variants. _animalsLevels[L] lists the candidate variants of level L (the level of _roomLevel,
// clamped into the list, as is every index into a level's list). The shown variant is the stored
// save key + "_animalIndex" of the current level's list; only SetAnimalIndex changes it (and
// awards its Stars). A level rise turns the aviary camera on this aviary, opens the upgrade page
// for it (UIManager::ShowAviaryUpgradePage) and previews variant 0; the page's cards preview the
// others and the chosen card calls SetAnimalIndex (game/ui/UpgradeButton.h).
// Choosing a variant mid-visit ends the visit at once: the visitor leaves, no tip, no dirt, Free.
//
// A visitor removed on its way in, or stuck on it (Customer's walk time), never arrives: the
// aviary, still clean, is Free again at once instead of waiting for it for ever. One removed mid-visit ends the
// visit as usual, without anyone to send on.
//
// After a visit the visitor goes to a free toilet of _toiletRoom with chance 6 in 10 when the
// room is active in the scene (bought) and has one; otherwise, with no draw made, to the exit.
//
// Tips: at most kMaxTips uncollected tips lie in one aviary; a tip gone some other way than
// being taken no longer counts. Animals stand while the player is inside; a visit ending then
// stops their jumping but leaves them standing until the player leaves.

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Object.h"
#include "game/economy/LevelByUpgrades.h"
#include "game/economy/Tips.h"
#include "game/level/ISaveable.h"
#include "game/level/SuffixedKey.h"
#include "game/ui/CameraController.h"
#include "game/ui/UIManager.h"
#include "game/zoo/Animal.h"
#include "game/zoo/AviaryAnimalInfo.h"
#include "game/zoo/AviaryObject.h"
#include "game/zoo/EAviaryState.h"
#include "game/zoo/Room.h"
#include "game/zoo/ToiletRoom.h"
#include "routines/Routine.h"

namespace Game {

class Customer;
class ZooInfo;

class Aviary : public platform::ComponentOf<Aviary, Room>, public ISaveable {
public:
    // Its members for the loader and the inspector (core/Fields.h), Room's first.
    static void DescribeFields(platform::FieldList<Aviary>& fields);

    static constexpr const char* kStateSuffix = "_savedState";
    static constexpr const char* kAnimalIndexSuffix = "_animalIndex";
    static constexpr const char* kChosenLevelSuffix = "_chosenLevel"; // the level the animal was chosen at
    static constexpr int kMaxTips = 10;            // uncollected tips one aviary holds at most
    static constexpr int kToiletChanceOutOf10 = 6; // visitors that go on to a free toilet

    // The candidate variants of one level, in button order.
    using AnimalsLevels = std::vector<platform::Ref<AviaryAnimalInfo>>;

    // --- Configuration ---
    std::string _prefsBaseTag = "Aviary_";           // prefix of the save key
    float _customerInteractTime = 5.0f;              // seconds a visit lasts
    platform::Ref<ToiletRoom> _toiletRoom;           // where its visitors may go after a visit
    platform::Ref<Tips> _tipsPrefab;                 // the tip dropped after a visit, a template by name
    platform::Ref<LevelByUpgrades> _roomLevel;       // the aviary's level and its OnLevelUp
    std::vector<AnimalsLevels> _animalsLevels;       // entry k: the variants of level k; at least one with one variant

    // --- Events ---
    platform::Event<> OnAviaryStateChanged; // after each change of State

    // --- Injection ---
    void Construct(CameraController* cameraController, UIManager* uiManager, ZooInfo* zooInfo);

    // --- Properties ---
    EAviaryState State() const;  // from the store
    int Level() const;           // _roomLevel's; 0 without one
    const std::vector<platform::Ref<AviaryObject>>& AviaryObjects() const { return _aviaryObjects; }
    const std::vector<platform::Ref<Animal>>& Animals() const { return _animals; }
    Customer* CurrentCustomer() const; // walking in or visiting, or nullptr
    AviaryAnimalInfo* CurrentAviaryAnimalInfo() const { return _currentAviaryAnimalInfo.Get(); }
    int TipsLying() const; // uncollected tips dropped here

    // --- Operations ---
    // The reception hands over a visitor: taken only while Free.
    void TryTakeCustomer(Customer& customer);
    // The player chose variant `index` of the current level.
    void SetAnimalIndex(int index);
    // Shows variant `previewIndex` of the current level for the upgrade page, hiding the current
    // one from the aviary view.
    void ShowPreviewAnimal(int previewIndex);
    // Variant `index` of the current level.
    AviaryAnimalInfo* GetAviaryAnimalInfoByIndex(int index) const;
    // How many variants the current level lists.
    int LevelVariantCount() const;

    // --- ISaveable ---
    std::string PrefsBaseTag() const override { return _prefsBaseTag; }
    std::string GetSaveKey() const override;
    void SetSaveKey(const std::string& key) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnPlayerEnter() override;
    void OnPlayerExit() override;

private:
    void SetState(EAviaryState state);
    int AnimalIndex() const;
    int ChosenLevel() const;
    const AnimalsLevels* LevelEntry() const;
    void UpdateCurrentAnimal();
    void LoadState();
    void OnRoomObjectStateChanged();
    void StartCustomerInteract();
    void SetRoomObjectsDirty();
    void ShowUpgradePanel();
    void OnTipsTaken(Tips& tips);
    void DropTip();
    void EndVisitForAnimals();
    void SendOn(Customer& customer);
    platform::Routine CustomerInteracting(platform::Ref<Customer> customer);
    platform::Routine WaitingForCustomer(platform::Ref<Customer> customer);
    // The visitor walking in will not come (gone, or stuck on its way): Free again, still clean.
    void FreeFromWaiting();

    std::vector<platform::Ref<AviaryObject>> _aviaryObjects;
    std::vector<platform::Ref<Animal>> _animals;
    platform::Ref<Customer> _currentCustomer;
    platform::Ref<AviaryAnimalInfo> _currentAviaryAnimalInfo;
    CameraController* _cameraController = nullptr;
    UIManager* _uiManager = nullptr;
    ZooInfo* _zooInfo = nullptr;
    std::vector<platform::Ref<Tips>> _tips;
    platform::RoutineHandle _customerInteractingCoroutine;
    platform::RoutineHandle _waitingCoroutine; // frees the aviary of a visitor gone on its way in
    SuffixedKey _stateKey{kStateSuffix};
    SuffixedKey _animalIndexKey{kAnimalIndexSuffix};
    SuffixedKey _chosenLevelKey{kChosenLevelSuffix};
    platform::Ref<LevelByUpgrades> _subscribedLevel; // whose OnLevelUp calls ShowUpgradePanel
};

} // namespace Game
