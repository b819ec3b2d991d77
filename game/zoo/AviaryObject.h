#pragma once
// A cleanable object of an aviary: clean or dirty, cleaned by the player standing at it or by
// the cleaner bot.
//   AviaryObject - shows its _clean look while Clean and its _dirty look while Dirty; while dirty a
//                  progress bar over it (the UI manager's aviary interact view) follows
//                  CleanProgress, which grows while the player stands still in its zone
//                  (_cleanSpeed a second) and while a bot cleans (StartBotInteract, _cleanSpeed
//                  times the bot's factor); at 1 it turns Clean
//
// The player's and the bot's cleaning are independent and add up in the same frame. Only the
// player's cleaning plays "Interact" with a medium pulse, also when the bot got there first while
// the player stood in the zone. Leaving the zone keeps the progress made; SetState(Dirty) on a
// dirty object changes nothing (the progress stays) and raises nothing. An object that turns dirty
// while the player already stands in its zone waits until the player enters again.
//
// The state is not stored: the aviary sets its objects dirty when it loads dirty. The bar is made
// when the object is created, or earlier by a SetState that reaches it first (the aviary may
// dirty its objects while it is created itself). Switching the object off hides its bar.

#include <vector>

#include "core/Event.h"
#include "core/Object.h"
#include "game/economy/InteractableZone.h"
#include "game/player/Player.h"
#include "game/ui/InteractView.h"
#include "game/ui/UIManager.h"
#include "game/zoo/EAviaryObjectState.h"
#include "routines/Routine.h"

namespace Game {

class AviaryObject : public platform::ComponentOf<AviaryObject, InteractableZone> {
public:
    // Its members for the loader and the inspector (core/Fields.h), InteractableZone's first.
    static void DescribeFields(platform::FieldList<AviaryObject>& fields);

    static constexpr const char* kCleanedSound = "Interact";

    // --- Configuration ---
    std::vector<platform::Ref<platform::SceneObject>> _clean; // the clean look: on exactly while Clean
    std::vector<platform::Ref<platform::SceneObject>> _dirty; // the dirty look: on exactly while Dirty
    float _cleanSpeed = 1.0f;                                 // progress per second at a speed factor of 1

    // --- Events ---
    platform::Event<> OnStateChanged; // after each change of State

    // --- Injection ---
    void Construct(UIManager* uiManager);

    // --- Properties ---
    EAviaryObjectState State() const { return _state; }
    float CleanProgress() const { return _cleanProgress; } // 1 once Clean is set, 0 once Dirty is set

    // --- Operations ---
    // Turns the object clean or dirty (nothing when it already is): the look, the progress, the bar.
    void SetState(EAviaryObjectState newState);
    // A bot starts cleaning at `interactDuration` times _cleanSpeed a second.
    void StartBotInteract(float interactDuration);
    // The bot has gone (switched off mid-job): its cleaning stops, the progress made stays.
    void StopBotInteract();
    void StartInteract(Player& player) override;
    void StopInteract(Player& player) override;

    InteractView* View() const { return _interactView.Get(); }

protected:
    void OnCreated() override;
    void OnBecameDisabled() override;

private:
    void CreateProgressBar();
    void UpdateStateView();
    void AddProgress(float interactDuration);
    platform::Routine Interacting(float interactDuration);
    platform::Routine PlayerInteracting(platform::Ref<Player> player, float interactDuration);

    EAviaryObjectState _state = EAviaryObjectState::Clean;
    float _cleanProgress = 0.0f;
    UIManager* _uiManager = nullptr;
    platform::RoutineHandle _playerInteractCoroutine;
    platform::RoutineHandle _botInteractCoroutine;
    platform::Ref<InteractView> _interactView;
    bool _barMade = false; // asked the manager once, whatever it gave
};

} // namespace Game
