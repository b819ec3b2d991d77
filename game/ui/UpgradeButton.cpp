/*
 * Binds a card to one animal variant and passes the player's choice on to the aviary, the cameras
 * and the pages. Setup decides whether the card stands for anything and sets _aviary, which
 * Preview and Get both test before acting. Construct supplies the two collaborators that Get needs
 * to close the view.
 */
#include "game/ui/UpgradeButton.h"

#include <fmt/format.h>

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "game/ui/CameraController.h"
#include "game/ui/UIManager.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/AviaryAnimalInfo.h"

namespace Game {

void UpgradeButton::DescribeFields(platform::FieldList<UpgradeButton>& fields)
{
    fields.Add("_animalIndex", &UpgradeButton::_animalIndex)
        .Add("_image", &UpgradeButton::_image)
        .Add("_starsCountDisplay", &UpgradeButton::_starsCountDisplay)
        .Add("_moneyCountDisplay", &UpgradeButton::_moneyCountDisplay)
        .Property("BoundAviary", &UpgradeButton::BoundAviary);
}

void UpgradeButton::Construct(CameraController* cameraController, UIManager* uiManager)
{
    _cameraController = cameraController;
    _uiManager = uiManager;
}

Aviary* UpgradeButton::BoundAviary() const
{
    return _aviary.Get();
}

void UpgradeButton::Setup(Aviary* aviary)
{
    // The index counts from 0: at a level with 2 variants, cards 0 and 1 are shown and card 2 is
    // switched off. A null aviary ends the test before its count is read.
    const bool standsForOne = aviary && _animalIndex < aviary->LevelVariantCount();
    _aviary = standsForOne ? aviary : nullptr;
    Owner().SetActive(standsForOne);
    if (!standsForOne) return;

    const AviaryAnimalInfo* info = aviary->GetAviaryAnimalInfoByIndex(_animalIndex);
    // Without info the card stays active and bound, and its icon and texts keep their earlier
    // contents.
    if (!info) return;
    if (platform::Image* image = _image.Get()) image->sprite = info->AnimalIcon;
    if (platform::Text* stars = _starsCountDisplay.Get()) stars->text = fmt::format("+{}", info->Stars);
    if (platform::Text* money = _moneyCountDisplay.Get()) money->text = fmt::format("x{}", info->MoneyMultiplier);
}

void UpgradeButton::Preview()
{
    if (Aviary* aviary = _aviary.Get()) aviary->ShowPreviewAnimal(_animalIndex);
}

void UpgradeButton::Get()
{
    Aviary* aviary = _aviary.Get();
    if (!aviary) return;
    aviary->SetAnimalIndex(_animalIndex);
    // The choice is already stored, so a missing camera controller or manager skips only its own
    // step.
    if (CameraController* cameras = _cameraController.Get()) cameras->DisableAviaryCamera();
    if (UIManager* screen = _uiManager.Get()) screen->ShowGameplayPage();
}

} // namespace Game
