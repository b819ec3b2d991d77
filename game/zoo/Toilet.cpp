/*
 * Runs a cubicle that serves one visitor at a time and uses up its paper. StartUsing carries a use
 * from Free through Used: the visitor walks in, sits and leaves, and the raised usage count then
 * decides between Free and NeedPaper. TryTakePapper sets the count to 0 and frees the toilet
 * again. State changes pass through SetState, which drives the marker and trigger and then tells
 * listeners. The count lives in the preferences, not in a member, so the state is worked out anew
 * at each enabling. A use cut short is not counted.
 */
#include "game/zoo/Toilet.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Fields.h"
#include "core/World.h"
#include "prefs/PrefsStore.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void Toilet::Construct(UIManager* uiManager)
{
    _uiManager = uiManager;
}

void Toilet::OnCreated()
{
    InteractableZone::OnCreated();
    UIFollowObject* view = _uiManager ? _uiManager->SpawnNeedPaperView() : nullptr;
    if (!view) return; // the manager has said what is missing; the toilet works without its marker
    _needPaperView = view;
    if (platform::SceneObject* pointer = _uiPointer.Get()) view->Setup(*pointer);
    else view->Setup(Owner());
    view->Owner().SetActive(false);
}

void Toilet::OnBecameEnabled()
{
    LoadState();
}

void Toilet::OnBecameDisabled()
{
    // The routine is stopped first, so it cannot go on with a visitor that has already been sent
    // away.
    StopRoutine(_usingCoroutine);
    ReleaseCustomer();
    if (UIFollowObject* view = _needPaperView.Get()) view->Owner().SetActive(false);
}

int Toilet::CurrentUsage() const
{
    // With nothing stored the fallback is _maxUsageCount, so a new toilet starts out needing
    // paper. The key is made from the object's name, so toilets need different names to keep
    // separate counts.
    return GetWorld().Prefs().GetInt(_usageKey.For(Owner().Name()), _maxUsageCount);
}

void Toilet::SetCurrentUsage(int usage)
{
    GetWorld().Prefs().SetInt(_usageKey.For(Owner().Name()), usage);
}

void Toilet::LoadState()
{
    SetStateFromUsage();
}

void Toilet::SetStateFromUsage()
{
    // With a maximum of 5, a count of 4 is still Free and 5 needs paper.
    SetState(CurrentUsage() < _maxUsageCount ? EToiletState::Free : EToiletState::NeedPaper);
}

void Toilet::SetState(EToiletState newState)
{
    _state = newState;
    SeparateTrigger* trigger = TriggerZone.Get();
    if (newState == EToiletState::NeedPaper) {
        if (UIFollowObject* view = _needPaperView.Get()) view->Show();
        if (trigger) {
            trigger->Owner().SetActive(true);
            Sendrik::Extensions::KillIfActiveAndPlaying(_triggerScaleTweener, false);
            // Small from this frame on, not full size until the tween's first step.
            trigger->Owner().SetLocalScale(glm::vec3(0.0f));
            _triggerScaleTweener = GetWorld().GetTweens()
                                       .Scale(trigger->Owner(), glm::vec3(1.0f), kTriggerPopSeconds)
                                       .From(glm::vec3(0.0f))
                                       .SetEase(platform::Ease::OutBack);
        }
    } else if (newState == EToiletState::Free) {
        if (trigger) trigger->Owner().SetActive(false);
    }
    // Raised last, with state and trigger already changed, since a listener such as the porter
    // reads State() in its handler. It is raised even when the new state equals the old one.
    OnStateChanged.Raise();
}

void Toilet::OpenDoor()
{
    TurnDoor(_openDoorAngle);
}

void Toilet::CloseDoor()
{
    TurnDoor(_closeDoorAngle);
}

void Toilet::TurnDoor(float angle)
{
    platform::SceneObject* door = _door.Get();
    if (!door) return;
    // A door may be told to turn back while still turning; the earlier tween must go, or both
    // would drive the same rotation.
    Sendrik::Extensions::KillIfActiveAndPlaying(_doorTweener, false);
    _doorTweener = GetWorld().GetTweens()
                       .LocalRotate(*door, glm::vec3(0.0f, angle, 0.0f), kDoorSeconds, platform::RotateMode::Shortest)
                       .SetEase(platform::Ease::OutBack);
}

// A refusal is silent. When a visitor is accepted the state is already Used on return, because
// StartRoutine runs the routine up to its first wait.
void Toilet::TakeCustomer(Customer* customer)
{
    // A toilet without paper takes nobody either, whoever asks.
    if (!customer || _state != EToiletState::Free) return;
    StopRoutine(_usingCoroutine);
    _usingCoroutine = StartRoutine(StartUsing(platform::Ref<Customer>(customer)));
}

void Toilet::ReleaseCustomer()
{
    Customer* customer = _customer.Get();
    const bool seated = _customerSeated;
    // Cleared before the visitor is given orders: a failed-walk callback arriving from here on no
    // longer matches _customer and does nothing.
    _customer = {};
    _customerSeated = false;
    if (!customer) return;
    if (seated) {
        customer->EnableMovement();
        if (CustomerAnimatorController* animator = customer->CustomerAnimator()) animator->SetSittingState(false);
    }
    customer->MoveToExit();
}

void Toilet::FreeFromWaiting()
{
    StopRoutine(_usingCoroutine);
    _customer = {};
    CloseDoor();
    SetStateFromUsage();
}

platform::Routine Toilet::StartUsing(platform::Ref<Customer> customer)
{
    SetState(EToiletState::Used);
    _customer = customer;
    _customerSeated = false;
    // Shared with the walk's callback, which may still fire after this routine has been stopped
    // and its frame is gone.
    auto arrived = std::make_shared<bool>(false);
    customer->WalkTo(Owner().Position(), [arrived] { *arrived = true; }, [self = platform::Ref<Toilet>(this), customer] {
        // Only while it is still the one awaited.
        Toilet* toilet = self.Get();
        if (toilet && toilet->_customer.Get() == customer.Get()) toilet->FreeFromWaiting();
    });
    OpenDoor();
    // The flag and the handle live in this routine's frame, which outlives the wait.
    co_await platform::WaitUntil([flag = arrived.get(), walking = &customer] { return *flag || !walking->Get(); });
    // The wait also ends when the visitor's object is gone; without an arrival the toilet is freed
    // at once and no use is counted.
    if (!*arrived) {
        FreeFromWaiting();
        co_return;
    }

    if (Customer* sitter = customer.Get()) {
        sitter->DisableMovement();
        _customerSeated = true;
        if (CustomerAnimatorController* animator = sitter->CustomerAnimator()) animator->SetSittingState(true);
        const platform::SceneObject* sitPoint = _customerSitPoint.Get();
        const platform::SceneObject& seat = sitPoint ? *sitPoint : Owner();
        platform::Tweens& tweens = GetWorld().GetTweens();
        tweens.Move(sitter->Owner(), seat.Position(), kSitSeconds);
        // eulerAngles gives radians, while the rotation tween takes degrees, as TurnDoor's angles
        // do.
        tweens.Rotate(sitter->Owner(), glm::degrees(glm::eulerAngles(seat.Rotation())), kSitSeconds,
                      platform::RotateMode::Shortest);
    }
    CloseDoor();
    co_await platform::WaitSeconds(_usingTime);

    OpenDoor();
    // Looked up again because the visitor may have vanished during the wait; the use still counts.
    if (Customer* sitter = customer.Get()) {
        sitter->EnableMovement();
        if (CustomerAnimatorController* animator = sitter->CustomerAnimator()) animator->SetSittingState(false);
        sitter->MoveToExit();
    }
    _customerSeated = false;
    _customer = {}; // on its way out: a toilet switched off from here on holds nobody
    co_await platform::WaitSeconds(kLeaveSeconds);

    CloseDoor();
    const int usage = CurrentUsage() + 1;
    SetCurrentUsage(usage);
    // Listeners still find the state Used here, and the visitor they are given may be null.
    OnCustomerExit.Raise(customer.Get());
    SetState(usage < _maxUsageCount ? EToiletState::Free : EToiletState::NeedPaper);
}

void Toilet::TryTakePapper(Inventory& inventory)
{
    Item* item = inventory.TryGetItem(EItemType::ToiletPapper);
    // Without paper the state and count stay as they are; the porter's check after the call relies
    // on this to notice that nothing was delivered.
    if (!item) return;
    item->Owner().SetParent(&Owner());
    const platform::Ref<platform::SceneObject> roll(&item->Owner()); // the toilet may be gone when it lands
    item->JumpTo(Owner().Position()).OnComplete([roll] {
        if (platform::SceneObject* landed = roll.Get()) landed->GetWorld().Destroy(landed);
    });
    // Takes effect at once, while the roll is still in the air, so a visitor can be taken before
    // it lands.
    SetCurrentUsage(0);
    if (UIFollowObject* view = _needPaperView.Get()) view->Hide();
    SetState(EToiletState::Free);
}

void Toilet::StartInteract(Player& player)
{
    if (Inventory* inventory = player.Inventory()) TryTakePapper(*inventory);
}

// Nothing to undo: StartInteract completes the refill in a single call.
void Toilet::StopInteract(Player& /*player*/)
{
}

void Toilet::DescribeFields(platform::FieldList<Toilet>& fields)
{
    fields.Add("_usingTime", &Toilet::_usingTime)
        .Add("_maxUsageCount", &Toilet::_maxUsageCount)
        .Add("_uiPointer", &Toilet::_uiPointer)
        .Add("_customerSitPoint", &Toilet::_customerSitPoint)
        .Add("_door", &Toilet::_door)
        .Add("_openDoorAngle", &Toilet::_openDoorAngle)
        .Add("_closeDoorAngle", &Toilet::_closeDoorAngle)
        .Property("_uiManager", [](const Toilet& t) { return t._uiManager; })
        .Property("_needPaperView", [](const Toilet& t) { return t._needPaperView; })
        .Property("State", &Toilet::State)
        .Property("CurrentUsage", &Toilet::CurrentUsage)
        .Property("CurrentCustomer", &Toilet::CurrentCustomer);
}

} // namespace Game
