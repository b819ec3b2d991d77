/*
 * Keeps an aviary's state, chosen variant and chosen level in the preferences store under the
 * object's name, and everything else only in memory. A visit passes from TryTakeCustomer through
 * the walk in to CustomerInteracting, which leaves the room dirty; the room objects' change events
 * then lead back to Free. A level rise enters at ShowUpgradePanel and is settled by
 * SetAnimalIndex, which may cut a visit short. Both routines and the walk's callbacks share
 * _currentCustomer, so a late call must first check whether it still applies.
 */
#include "game/zoo/Aviary.h"

#include <algorithm>
#include <glm/vec3.hpp>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/art/Layers.h"
#include "game/zoo/Customer.h"
#include "game/zoo/ZooInfo.h"
#include "prefs/PrefsStore.h"
#include "random/Random.h"

namespace Game {

namespace {

void SetLayerInSubtree(platform::SceneObject& object, int layer)
{
    object.SetLayer(layer);
    for (platform::SceneObject* child : object.Children()) SetLayerInSubtree(*child, layer);
}

template <typename T>
std::vector<platform::Ref<T>> ActiveBelow(const platform::SceneObject& root)
{
    std::vector<platform::Ref<T>> found;
    for (T* component : root.GetComponentsInChildren<T>()) found.emplace_back(component);
    return found;
}

} // namespace

// The pointers are kept without ownership and may be null; ShowUpgradePanel and SetAnimalIndex
// test them before use.
void Aviary::Construct(CameraController* cameraController, UIManager* uiManager, ZooInfo* zooInfo)
{
    _cameraController = cameraController;
    _uiManager = uiManager;
    _zooInfo = zooInfo;
}

void Aviary::OnCreated()
{
    // Must come before LoadState, which dirties the objects in the list this call fills.
    UpdateCurrentAnimal();
    LoadState();
    if (LevelByUpgrades* level = _roomLevel.Get()) {
        level->OnLevelUp.Add(this, &Aviary::ShowUpgradePanel);
        // Remembered separately because _roomLevel is a public field: OnDestroyed must unsubscribe
        // from the level that was subscribed to, even if the field has changed.
        _subscribedLevel = level;
    }
}

void Aviary::OnFirstFrame()
{
    // A level paid for in an earlier run whose choice never came (the game ended between the
    // last portion and the tap): offer it now, or its animal and stars are lost for good.
    if (Level() > ChosenLevel()) ShowUpgradePanel();
}

void Aviary::OnDestroyed()
{
    if (LevelByUpgrades* level = _subscribedLevel.Get()) level->OnLevelUp.Remove(this, &Aviary::ShowUpgradePanel);
    for (const auto& object : _aviaryObjects) {
        if (AviaryObject* found = object.Get()) found->OnStateChanged.Remove(this, &Aviary::OnRoomObjectStateChanged);
    }
}

std::string Aviary::GetSaveKey() const
{
    return Owner().Name();
}

void Aviary::SetSaveKey(const std::string& key)
{
    // The store keys are built from the object's name, so after a rename the state, variant and
    // chosen level are read under the new name.
    Owner().SetName(key);
}

EAviaryState Aviary::State() const
{
    const int stored = GetWorld().Prefs().GetInt(_stateKey.For(Owner().Name()), 0);
    // A value no state has (a hand-edited store) reads as dirty: cleaning brings it back.
    if (stored < 0 || stored > static_cast<int>(EAviaryState::Contaminated)) return EAviaryState::Contaminated;
    return static_cast<EAviaryState>(stored);
}

void Aviary::SetState(EAviaryState state)
{
    // Raises no event; each caller raises OnAviaryStateChanged itself once its other changes are
    // done.
    GetWorld().Prefs().SetInt(_stateKey.For(Owner().Name()), static_cast<int>(state));
}

Customer* Aviary::CurrentCustomer() const
{
    return _currentCustomer.Get();
}

int Aviary::Level() const
{
    const LevelByUpgrades* level = _roomLevel.Get();
    return level ? level->Level() : 0;
}

int Aviary::AnimalIndex() const
{
    return GetWorld().Prefs().GetInt(_animalIndexKey.For(Owner().Name()), 0);
}

int Aviary::ChosenLevel() const
{
    const platform::PrefsStore& prefs = GetWorld().Prefs();
    const std::string& key = _chosenLevelKey.For(Owner().Name());
    // With level 2 reached and 1 stored here, OnFirstFrame offers the choice again. With only a
    // variant stored, the result is 2 and nothing is offered; with neither key it is 0.
    if (prefs.HasKey(key)) return prefs.GetInt(key);
    // A store from before the level was kept: a stored choice belongs to the current level.
    return prefs.HasKey(_animalIndexKey.For(Owner().Name())) ? Level() : 0;
}

const Aviary::AnimalsLevels* Aviary::LevelEntry() const
{
    if (_animalsLevels.empty()) return nullptr;
    const int last = static_cast<int>(_animalsLevels.size()) - 1;
    // With three entries, level 5 uses entry 2, so levels beyond the list keep its last variants.
    return &_animalsLevels[static_cast<size_t>(std::clamp(Level(), 0, last))];
}

AviaryAnimalInfo* Aviary::GetAviaryAnimalInfoByIndex(int index) const
{
    const AnimalsLevels* entry = LevelEntry();
    if (!entry || entry->empty()) return nullptr;
    const int last = static_cast<int>(entry->size()) - 1;
    return (*entry)[static_cast<size_t>(std::clamp(index, 0, last))].Get();
}

int Aviary::LevelVariantCount() const
{
    const AnimalsLevels* entry = LevelEntry();
    return entry ? static_cast<int>(entry->size()) : 0;
}

int Aviary::TipsLying() const
{
    // Counts only tips that still exist, since dead references stay in the list until DropTip
    // clears them out.
    return static_cast<int>(std::count_if(_tips.begin(), _tips.end(), [](const platform::Ref<Tips>& t) {
        return t.Get() != nullptr;
    }));
}

void Aviary::UpdateCurrentAnimal()
{
    // Goes through the lists of all levels, because after a level rise the variant shown before
    // belongs to another list than the new one.
    for (const AnimalsLevels& entry : _animalsLevels) {
        for (const auto& info : entry) {
            if (AviaryAnimalInfo* variant = info.Get()) variant->Owner().SetActive(false);
        }
    }
    _currentAviaryAnimalInfo = GetAviaryAnimalInfoByIndex(AnimalIndex());
    if (AviaryAnimalInfo* current = _currentAviaryAnimalInfo.Get()) current->Owner().SetActive(true);

    // Unsubscribes before the list is replaced; an object found again would otherwise be
    // subscribed twice, and one no longer listed would keep calling.
    for (const auto& object : _aviaryObjects) {
        if (AviaryObject* found = object.Get()) found->OnStateChanged.Remove(this, &Aviary::OnRoomObjectStateChanged);
    }
    _aviaryObjects = ActiveBelow<AviaryObject>(Owner());
    _animals = ActiveBelow<Animal>(Owner());
    for (const auto& object : _aviaryObjects) object->OnStateChanged.Add(this, &Aviary::OnRoomObjectStateChanged);
}

void Aviary::LoadState()
{
    if (State() == EAviaryState::Occupied) SetState(EAviaryState::Contaminated);
    if (State() == EAviaryState::Free) return;
    for (const auto& object : _aviaryObjects) {
        if (AviaryObject* found = object.Get()) found->SetState(EAviaryObjectState::Dirty);
    }
    OnAviaryStateChanged.Raise();
}

void Aviary::TryTakeCustomer(Customer& customer)
{
    if (State() != EAviaryState::Free) return;
    // Set before the walk starts, because both callbacks below check it: without it an arrival
    // starts no visit and a give-back is not recognised.
    _currentCustomer = &customer;
    SetState(EAviaryState::Occupied);
    // The walk may outlive the aviary: the arrival (or the give-back) then finds it gone.
    const platform::Ref<Aviary> self(this);
    customer.WalkTo(
        Owner().Position(), [self] { if (Aviary* aviary = self.Get()) aviary->StartCustomerInteract(); },
        [self, walker = platform::Ref<Customer>(&customer)] {
            // Only while it is still the one awaited.
            Aviary* aviary = self.Get();
            if (aviary && aviary->_currentCustomer.Get() == walker.Get()) aviary->FreeFromWaiting();
        });
    StopRoutine(_waitingCoroutine);
    _waitingCoroutine = StartRoutine(WaitingForCustomer(_currentCustomer));
    OnAviaryStateChanged.Raise();
}

platform::Routine Aviary::WaitingForCustomer(platform::Ref<Customer> customer)
{
    const platform::Ref<Customer>* current = &_currentCustomer;
    const platform::RoutineHandle* visit = &_customerInteractingCoroutine;
    // Wakes when the visitor's reference goes empty or when the visit has begun. A visitor that
    // still exists then needs nothing more from this routine; one that is gone frees the aviary.
    co_await platform::WaitUntil([current, visit] { return current->Get() == nullptr || visit->IsRunning(); });
    if (customer.Get()) co_return;
    FreeFromWaiting();
}

void Aviary::FreeFromWaiting()
{
    // A late give-back must not free an aviary whose visit is running, nor turn a Contaminated one
    // Free without cleaning.
    if (_customerInteractingCoroutine.IsRunning() || State() != EAviaryState::Occupied) return;
    StopRoutine(_waitingCoroutine);
    _currentCustomer = nullptr;
    SetState(EAviaryState::Free);
    OnAviaryStateChanged.Raise();
}

void Aviary::StartCustomerInteract()
{
    // With no visitor awaited, as after FreeFromWaiting or SetAnimalIndex, a late arrival starts
    // nothing.
    if (!_currentCustomer.Get()) return;
    StopRoutine(_waitingCoroutine);
    StopRoutine(_customerInteractingCoroutine);
    _customerInteractingCoroutine = StartRoutine(CustomerInteracting(_currentCustomer));
}

platform::Routine Aviary::CustomerInteracting(platform::Ref<Customer> customer)
{
    if (Customer* visitor = customer.Get()) {
        for (const auto& animal : _animals) {
            if (Animal* found = animal.Get()) found->StartInteractWithCustomer(visitor->Owner());
        }
        visitor->OnEnterTheRoom(*this, _customerInteractTime);
    }
    co_await platform::WaitSeconds(_customerInteractTime);
    // Looked up again, because the visitor may have been removed during the wait; the animals, the
    // tip and the dirt are handled either way.
    Customer* visitor = customer.Get();
    if (visitor) visitor->OnExitTheRoom();
    EndVisitForAnimals();
    if (visitor) SendOn(*visitor);
    DropTip();
    // Cleared before SetRoomObjectsDirty raises the state event, so listeners no longer find a
    // visitor in a Contaminated aviary.
    _currentCustomer = nullptr;
    SetRoomObjectsDirty();
}

void Aviary::EndVisitForAnimals()
{
    for (const auto& animal : _animals) {
        Animal* found = animal.Get();
        if (!found) continue;
        // Has to come before StartMoving, which is ignored while the animal still counts as
        // interacting.
        found->StopInteractWithCustomer();
        if (!PlayerInRoom()) found->StartMoving();
    }
}

void Aviary::SendOn(Customer& customer)
{
    const ToiletRoom* room = _toiletRoom.Get();
    // The draw is made only when a toilet could take the visitor.
    const bool toiletOpen = room && room->Owner().ActiveInHierarchy() && room->HasFreeToilet();
    // The threshold is 10 - 6 = 4, so draws 4 to 9 send the visitor to the toilet and 0 to 3 to
    // the exit.
    if (toiletOpen && GetWorld().GetRandom().Range(0, 10) >= 10 - kToiletChanceOutOf10) {
        room->GetFreeToilet()->TakeCustomer(&customer);
        return;
    }
    customer.MoveToExit();
}

void Aviary::DropTip()
{
    // Clears out vanished tips first, or they would count towards the limit of ten and block new
    // ones.
    std::erase_if(_tips, [](const platform::Ref<Tips>& t) { return t.Get() == nullptr; });
    const Tips* prefab = _tipsPrefab.Get();
    if (!prefab || static_cast<int>(_tips.size()) >= kMaxTips) return;
    platform::Random& random = GetWorld().GetRandom();
    // A point on a sphere of radius 1 centred one metre up: the tip appears 0 to 2 m above the
    // aviary's position and at most 1 m to the side.
    const glm::vec3 position = Owner().Position() + glm::vec3(0.0f, 1.0f, 0.0f) + random.OnUnitSphere();
    const glm::quat rotation = random.Rotation();
    platform::InstantiateOptions options;
    options.parent = &Owner();
    // The options hold pointers to these locals, which must live until Instantiate returns.
    options.position = &position;
    options.rotation = &rotation;
    Tips* tip = GetWorld().Instantiate(prefab->Owner(), options)->GetComponent<Tips>();
    if (!tip) return;
    _tips.emplace_back(tip);
    tip->OnTaken.Add(this, &Aviary::OnTipsTaken);
}

void Aviary::OnTipsTaken(Tips& tips)
{
    std::erase_if(_tips, [&tips](const platform::Ref<Tips>& t) { return t.Get() == &tips; });
}

void Aviary::SetRoomObjectsDirty()
{
    for (const auto& object : _aviaryObjects) {
        if (AviaryObject* found = object.Get()) found->SetState(EAviaryObjectState::Dirty);
    }
    SetState(EAviaryState::Contaminated);
    OnAviaryStateChanged.Raise();
}

void Aviary::OnRoomObjectStateChanged()
{
    const bool allClean = std::all_of(_aviaryObjects.begin(), _aviaryObjects.end(), [](const platform::Ref<AviaryObject>& o) {
        const AviaryObject* found = o.Get();
        // An object that no longer exists counts as clean, so its removal cannot keep the aviary
        // dirty for good.
        return !found || found->State() == EAviaryObjectState::Clean;
    });
    if (!allClean) return;
    SetState(EAviaryState::Free);
    OnAviaryStateChanged.Raise();
}

void Aviary::ShowUpgradePanel()
{
    if (_cameraController) _cameraController->EnableAviaryCamera(Owner());
    if (_uiManager) _uiManager->ShowAviaryUpgradePage(this);
    // Level() has already risen here, so this is the first variant of the new level's list.
    ShowPreviewAnimal(0);
}

void Aviary::ShowPreviewAnimal(int previewIndex)
{
    if (const AnimalsLevels* entry = LevelEntry()) {
        for (const auto& info : *entry) {
            if (AviaryAnimalInfo* variant = info.Get()) variant->Owner().SetActive(false);
        }
    }
    const platform::World& world = GetWorld();
    // The current variant may belong to the previous level's list, which the loop above does not
    // touch. It stays active and is only moved to the layer the aviary camera ignores.
    if (AviaryAnimalInfo* current = _currentAviaryAnimalInfo.Get()) {
        SetLayerInSubtree(current->Owner(), world.LayerFromName(kAviaryCameraIgnoreLayer));
    }
    if (AviaryAnimalInfo* preview = GetAviaryAnimalInfoByIndex(previewIndex)) {
        // Done after the layer change above, so that a preview that is also the current variant
        // ends up visible.
        SetLayerInSubtree(preview->Owner(), world.LayerFromName("Default"));
        preview->Owner().SetActive(true);
    }
}

void Aviary::SetAnimalIndex(int index)
{
    // Both values are stored before UpdateCurrentAnimal, which reads the index back. The level
    // marks this choice as made, so the next start does not offer it again.
    GetWorld().Prefs().SetInt(_animalIndexKey.For(Owner().Name()), index);
    GetWorld().Prefs().SetInt(_chosenLevelKey.For(Owner().Name()), Level());
    UpdateCurrentAnimal();
    if (_zooInfo) {
        if (const AviaryAnimalInfo* chosen = _currentAviaryAnimalInfo.Get()) _zooInfo->AddStars(chosen->Stars);
    }
    SetState(EAviaryState::Free);
    if (Customer* visitor = _currentCustomer.Get()) {
        // Stops the visit before its end is reached, so no tip drops, nothing gets dirty and the
        // visitor is not sent on a second time.
        StopRoutine(_customerInteractingCoroutine);
        visitor->MoveToExit();
        visitor->OnExitTheRoom();
        _currentCustomer = nullptr;
        // Reaches the new variant's animals, since UpdateCurrentAnimal has already rebuilt
        // _animals.
        EndVisitForAnimals();
    }
    OnAviaryStateChanged.Raise();
}

void Aviary::OnPlayerEnter()
{
    for (const auto& animal : _animals) {
        // Ends only the wander: an animal in a visit goes on jumping, as StopMoving leaves that
        // parameter alone.
        if (Animal* found = animal.Get()) found->StopMoving();
    }
}

void Aviary::OnPlayerExit()
{
    for (const auto& animal : _animals) {
        // Animals in a visit ignore this; EndVisitForAnimals starts them later if the player is
        // still outside.
        if (Animal* found = animal.Get()) found->StartMoving();
    }
}

void Aviary::DescribeFields(platform::FieldList<Aviary>& fields)
{
    fields.Add("PrefsBaseTag", &Aviary::_prefsBaseTag)
        .Add("_customerInteractTime", &Aviary::_customerInteractTime)
        .Add("_toiletRoom", &Aviary::_toiletRoom)
        .AddTemplate("_tipsPrefab", &Aviary::_tipsPrefab)
        .Add("_roomLevel", &Aviary::_roomLevel)
        .Add("_animalsLevels", &Aviary::_animalsLevels)
        .Property("State", &Aviary::State)
        .Property("Level", &Aviary::Level)
        .Property("LevelVariantCount", &Aviary::LevelVariantCount)
        .Property("CurrentCustomer", &Aviary::CurrentCustomer)
        .Property("CurrentAviaryAnimalInfo", &Aviary::CurrentAviaryAnimalInfo)
        .Property("AviaryObjects", &Aviary::AviaryObjects)
        .Property("Animals", &Aviary::Animals)
        .Property("TipsLying", &Aviary::TipsLying);
}

} // namespace Game
