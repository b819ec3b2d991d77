/*
 * Plays the guidance as routines that watch the state of the game until the player has done the
 * chore. OnFirstFrame starts TutorialStages, which awaits the reception routine and then the
 * cleaning routine; the toilet routine runs apart from them, started by a buying zone's event.
 * They share one camera and, in the first two stages, one arrow. Construct has to run before the
 * first frame, because a stage without the camera or the registry leaves out the shots and the
 * arrow that need them.
 */
#include "game/zoo/Tutorial.h"

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/zoo/Customer.h"
#include "game/zoo/Reception.h"
#include "game/zoo/Toilet.h"
#include "prefs/PrefsStore.h"

namespace Game {

namespace {
const glm::vec3 kArrowLift{0.0f, 1.5f, 0.0f};
const glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};
} // namespace

void Tutorial::Construct(CameraController* cameraController, ZooInfo* mapInfo)
{
    _cameraController = cameraController;
    _mapInfo = mapInfo;
}

bool Tutorial::TutorialIsComplete(const std::string& tutorialKey) const
{
    return GetWorld().Prefs().GetInt(tutorialKey, 0) == 1;
}

void Tutorial::SetTutorialComplete(const std::string& tutorialKey)
{
    GetWorld().Prefs().SetInt(tutorialKey, 1);
}

void Tutorial::OnFirstFrame()
{
    if (_skipTutorial) return;
    StartRoutine(TutorialStages());
    if (TutorialIsComplete(kToiletTutorialKey)) return;
    if (BuyingZone* zone = _toiletBZ.Get()) {
        zone->OnMoneyTaken.Add(this, &Tutorial::StartToiletTutorial);
        // Keeps the zone that was really subscribed to, so OnDestroyed removes the listener from
        // that one whatever _toiletBZ holds by then. It stays empty when nothing was subscribed.
        _subscribedToiletBZ = zone;
    }
}

void Tutorial::OnDestroyed()
{
    if (BuyingZone* zone = _subscribedToiletBZ.Get()) zone->OnMoneyTaken.Remove(this, &Tutorial::StartToiletTutorial);
}

void Tutorial::StartToiletTutorial()
{
    // A repeated call restarts the stage, so two copies never compete for the camera.
    StopRoutine(_toiletRoutine);
    _toiletRoutine = StartRoutine(ToiletTutorial());
}

platform::Routine Tutorial::TutorialStages()
{
    if (!TutorialIsComplete(kReceptionTutorialKey)) {
        platform::RoutineHandle reception = StartRoutine(ReceptionTutorial());
        co_await reception;
    }
    // Read only after the reception routine has ended. That routine may return without setting its
    // own key, and the cleaning stage is still tried.
    if (!TutorialIsComplete(kCleaningTutorialKey)) {
        platform::RoutineHandle cleaning = StartRoutine(CleaningTutorial());
        co_await cleaning;
    }
}

platform::Routine Tutorial::ReceptionTutorial()
{
    // Done before the aviary check, so the zone is hidden even when the stage then gives up.
    SetSecondAviaryZoneActive(false);
    // Without its aviary the stage cannot tell when it is done; it stays unfinished.
    if (!_firstAviary) co_return;
    // A contaminated aviary is already past what this stage waits for, so the key is set at once
    // and cleaning can follow.
    if (_firstAviary->State() != EAviaryState::Contaminated) {
        if (Reception* reception = _mapInfo ? _mapInfo->MainReception.Get() : nullptr) {
            // The offset is along the world's z axis, whichever way the desk faces: a desk at (2,
            // 0, 3) gets its arrow at (2, 1.5, 4).
            ShowArrow(reception->Owner().Position() + kArrowLift + kWorldForward);
            Focus(reception->Owner(), kReceptionFocusSeconds);
        }
        // The wait looks through the member Ref at each check, so an aviary that disappears ends
        // the wait instead of being read. The customer lookup below tests the Ref again for the
        // same reason.
        const platform::Ref<Aviary>* aviary = &_firstAviary;
        co_await platform::WaitUntil([aviary] { return !aviary->Get() || (*aviary)->State() != EAviaryState::Free; });
        HideArrow();
        if (Customer* customer = _firstAviary ? _firstAviary->CurrentCustomer() : nullptr) {
            Focus(customer->Owner(), kCustomerFocusSeconds);
            // Waits as long as the shot lasts, so the cleaning stage's first focus does not cut it
            // short.
            co_await platform::WaitSeconds(kCustomerFocusSeconds);
        }
    }
    SetTutorialComplete(kReceptionTutorialKey);
}

platform::Routine Tutorial::CleaningTutorial()
{
    SetSecondAviaryZoneActive(false);
    if (!_firstAviary) co_return;
    // The aviary and its objects are looked up again on each pass, so whatever changed during the
    // last wait is taken into account.
    while (_firstAviary && _firstAviary->State() == EAviaryState::Contaminated) {
        platform::Ref<AviaryObject> dirty;
        for (const auto& object : _firstAviary->AviaryObjects()) {
            if (object && object->State() == EAviaryObjectState::Dirty) {
                dirty = object;
                break;
            }
        }
        // Contaminated but with nothing dirty found: give the frame back before looking again, or
        // this loop would spin without end.
        if (!dirty) {
            co_await platform::NextFrame{};
            continue;
        }
        Focus(dirty->Owner(), kObjectFocusSeconds);
        ShowArrow(dirty->Owner().Position() + kArrowLift);
        // The Ref lives in the routine's own frame, so the pointer stays valid across the wait. A
        // removed object ends the wait just as a clean one does.
        const platform::Ref<AviaryObject>* target = &dirty;
        co_await platform::WaitUntil([target] { return !target->Get() || (*target)->State() == EAviaryObjectState::Clean; });
    }
    HideArrow();
    if (BuyingZone* zone = _secondAviaryBZ.Get(); zone && !zone->AllMoneyTaken()) {
        zone->Owner().SetActive(true);
        Focus(zone->Owner(), kSecondAviaryFocusSeconds);
    }
    // Written last, so quitting halfway through the cleaning runs this stage again on the next
    // start.
    SetTutorialComplete(kCleaningTutorialKey);
}

platform::Routine Tutorial::ToiletTutorial()
{
    if (const ToiletRoom* room = _toiletRoom.Get(); room && !room->Toilets().empty()) {
        const auto& toilets = room->Toilets();
        // Prefers the second toilet. The emptiness test above is what allows back() here.
        const platform::Ref<Toilet>& toilet = toilets.size() > 1 ? toilets[1] : toilets.back();
        if (toilet) Focus(toilet->Owner(), kToiletFocusSeconds);
    }
    // The pause is 2.5 s against a 2 s toilet shot, which leaves half a second before the camera
    // turns to the paper. It runs even when there was no toilet to show.
    co_await platform::WaitSeconds(kToiletPauseSeconds);
    if (ItemGiver* giver = _papperGiver.Get()) Focus(giver->Owner(), kPaperFocusSeconds);
    co_await platform::NextFrame{};
    SetTutorialComplete(kToiletTutorialKey);
}

void Tutorial::Focus(platform::SceneObject& target, float seconds)
{
    if (_cameraController) _cameraController->FocusOnTarget(target, seconds);
}

void Tutorial::ShowArrow(const glm::vec3& pos)
{
    if (TutorialArrow* arrow = _tutorialArrow.Get()) arrow->Show(pos);
}

void Tutorial::HideArrow()
{
    // An arrow never shown (or already gone) stays off rather than popping out of nothing.
    if (TutorialArrow* arrow = _tutorialArrow.Get(); arrow && arrow->Owner().ActiveSelf()) arrow->Hide();
}

void Tutorial::SetSecondAviaryZoneActive(bool active)
{
    if (BuyingZone* zone = _secondAviaryBZ.Get()) zone->Owner().SetActive(active);
}

void Tutorial::DescribeFields(platform::FieldList<Tutorial>& fields)
{
    fields.Add("_skipTutorial", &Tutorial::_skipTutorial)
        .Add("_tutorialArrow", &Tutorial::_tutorialArrow)
        .Add("_firstAviary", &Tutorial::_firstAviary)
        .Add("_secondAviaryBZ", &Tutorial::_secondAviaryBZ)
        .Add("_toiletBZ", &Tutorial::_toiletBZ)
        .Add("_toiletRoom", &Tutorial::_toiletRoom)
        .Add("_papperGiver", &Tutorial::_papperGiver)
        .Property("_cameraController", [](const Tutorial& t) { return t._cameraController; })
        .Property("_mapInfo", [](const Tutorial& t) { return t._mapInfo; })
        .Property("_receptionTutorialKey", &Tutorial::ReceptionTutorialKey)
        .Property("_cleaningTutorialKey", &Tutorial::CleaningTutorialKey)
        .Property("_toiletTutorialKey", &Tutorial::ToiletTutorialKey);
}

} // namespace Game
