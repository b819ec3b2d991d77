#pragma once
// One card of the aviary upgrade page.
//   UpgradeButton - stands for variant _animalIndex of its aviary's current level: Setup fills the
//                   card's icon, "+stars" and "xmultiplier"; Preview shows that variant inside the
//                   aviary; Get makes it the aviary's animal and closes the aviary view
//
// Setup binds the card to the aviary until the next Setup (it stays bound after the page closes).
// The aviary clamps the index into its level's list, but a card whose index is past the level's
// last variant stands for no animal: rather than repeat the last one it switches its object off
// and binds nothing, and a later Setup for a level with enough variants switches it on again.
// With no aviary bound (never set up, past the count, or the aviary since destroyed) Preview and
// Get do nothing.
//
// Get, in this order: the aviary stores the choice (it swaps the animal, adds its stars and is
// Free), the aviary camera goes off, the gameplay page comes back in place of this one.
// The card's press controls (UpgradeButtonPress.h) call Preview and Get; nothing else in the game
// does.

#include "core/Component.h"
#include "core/Object.h"
#include "game/ui/CameraController.h"
#include "game/ui/UIManager.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class Aviary;

class UpgradeButton : public platform::ComponentOf<UpgradeButton> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<UpgradeButton>& fields);

    // --- Configuration ---
    int _animalIndex = 0;                              // the variant within the aviary's current level
    platform::Ref<platform::Image> _image;             // receives the variant's icon
    platform::Ref<platform::Text> _starsCountDisplay;  // "+stars"
    platform::Ref<platform::Text> _moneyCountDisplay;  // "xmultiplier"

    // --- Injection ---
    void Construct(CameraController* cameraController, UIManager* uiManager);

    // --- Operations ---
    void Setup(Aviary* aviary);
    void Preview();
    void Get();

    // --- Properties ---
    Aviary* BoundAviary() const; // the aviary of the last Setup, or nullptr (see above)

private:
    platform::Ref<CameraController> _cameraController;
    platform::Ref<UIManager> _uiManager;
    platform::Ref<Aviary> _aviary;
};

} // namespace Game
