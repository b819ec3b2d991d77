/*
 * Keeps an object's clean or dirty state and moves its cleaning progress from 0 to 1. Player and
 * bot cleaning run as separate routines that both feed AddProgress, and both end in
 * SetState(Clean). SetState is the one place that changes the state, and it brings the looks, the
 * progress and the bar into line before it raises OnStateChanged.
 */
#include "game/zoo/AviaryObject.h"

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "framework/haptics/VibroManager.h"
#include "framework/sfx/SFXManager.h"
#include "time/Time.h"

namespace Game {

void AviaryObject::Construct(UIManager* uiManager)
{
    _uiManager = uiManager;
}

void AviaryObject::OnCreated()
{
    InteractableZone::OnCreated();
    // A SetState(Dirty) that came first has already made and shown the bar; making it again would
    // replace that view with a hidden one.
    if (!_barMade) CreateProgressBar();
    UpdateStateView();
}

void AviaryObject::OnBecameDisabled()
{
    if (InteractView* view = _interactView.Get()) view->Owner().SetActive(false);
}

void AviaryObject::CreateProgressBar()
{
    // Set before the manager is asked, so a missing manager or a null view is not asked for again
    // on later state changes.
    _barMade = true;
    InteractView* view = _uiManager ? _uiManager->SpawnAviaryInteractView() : nullptr;
    _interactView = view;
    if (!view) return;
    view->Setup(Owner());
    view->Owner().SetActive(false);
}

void AviaryObject::UpdateStateView()
{
    for (const auto& look : _dirty) {
        if (platform::SceneObject* object = look.Get()) object->SetActive(_state == EAviaryObjectState::Dirty);
    }
    for (const auto& look : _clean) {
        if (platform::SceneObject* object = look.Get()) object->SetActive(_state == EAviaryObjectState::Clean);
    }
}

void AviaryObject::SetState(EAviaryObjectState newState)
{
    // When both routines see full progress, the second one to call stops here, so the event is
    // raised once per change.
    if (newState == _state) return;
    _state = newState;
    UpdateStateView();
    // A progress of 1 also ends the loop of a routine still running, at its next check.
    _cleanProgress = newState == EAviaryObjectState::Clean ? 1.0f : 0.0f;
    if (!_barMade) CreateProgressBar();
    if (InteractView* view = _interactView.Get()) {
        if (newState == EAviaryObjectState::Dirty) {
            view->Owner().SetActive(true);
            view->Show();
            view->UpdateInteractDisplay(_cleanProgress);
        } else {
            view->Hide();
        }
    }
    // Raised last, so that listeners read the new state, progress and bar.
    OnStateChanged.Raise();
}

void AviaryObject::StartInteract(Player& player)
{
    if (_state == EAviaryObjectState::Clean) return;
    // Two routines for the player would each add progress and clean at double speed.
    StopRoutine(_playerInteractCoroutine);
    _playerInteractCoroutine = StartRoutine(PlayerInteracting(platform::Ref<Player>(&player), 1.0f));
}

void AviaryObject::StopInteract(Player& player)
{
    StopRoutine(_playerInteractCoroutine);
    // The stopped routine no longer reaches its own StopInteracting call, so the player is
    // released here.
    player.StopInteracting();
}

void AviaryObject::StartBotInteract(float interactDuration)
{
    StopRoutine(_botInteractCoroutine);
    _botInteractCoroutine = StartRoutine(Interacting(interactDuration));
}

void AviaryObject::StopBotInteract()
{
    StopRoutine(_botInteractCoroutine);
}

void AviaryObject::AddProgress(float interactDuration)
{
    // With _cleanSpeed 0.5, a factor of 2 and a frame of 0.02 s this adds 0.02, so a full clean
    // takes about 50 frames.
    _cleanProgress += _cleanSpeed * interactDuration * GetWorld().GetTime().DeltaTime();
    if (InteractView* view = _interactView.Get()) view->UpdateInteractDisplay(_cleanProgress);
}

platform::Routine AviaryObject::Interacting(float interactDuration)
{
    while (_cleanProgress < 1.0f) {
        AddProgress(interactDuration);
        co_await platform::NextFrame();
    }
    SetState(EAviaryObjectState::Clean);
}

platform::Routine AviaryObject::PlayerInteracting(platform::Ref<Player> player, float interactDuration)
{
    // True while this routine has the player interacting, so Start and StopInteracting are called
    // only when standing still begins or ends, not every frame.
    bool working = false;
    while (_cleanProgress < 1.0f) {
        // Looked up again after each wait, as the player may be gone by the next frame.
        Player* cleaner = player.Get();
        if (!cleaner) co_return;
        if (!StandsStill(player)) {
            if (working) cleaner->StopInteracting();
            working = false;
        } else {
            AddProgress(interactDuration);
            if (!working) cleaner->StartInteracting();
            working = true;
        }
        co_await platform::NextFrame();
    }
    Tovrin::SFXManager::Instance()->Play(kCleanedSound, true);
    Tovrin::VibroManager::Instance()->Call(Tovrin::VibroType::ImpactMedium);
    if (working) {
        if (Player* cleaner = player.Get()) cleaner->StopInteracting();
    }
    SetState(EAviaryObjectState::Clean);
}

void AviaryObject::DescribeFields(platform::FieldList<AviaryObject>& fields)
{
    fields.Add("_clean", &AviaryObject::_clean)
        .Add("_dirty", &AviaryObject::_dirty)
        .Add("_cleanSpeed", &AviaryObject::_cleanSpeed)
        .Property("State", &AviaryObject::State)
        .Property("CleanProgress", &AviaryObject::CleanProgress);
}

} // namespace Game
