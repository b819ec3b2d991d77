#pragma once
// First-run guidance through the first three chores, shown only with the arrow and the camera.
//   Tutorial - on its first frame runs the reception stage (serve the first visitor, who walks
//              into the first aviary), then the cleaning stage (clean that aviary's dirty objects
//              one by one), each only while its key is not complete; and, while the toilet key is
//              not complete, runs the toilet stage (a look at the toilets and the paper shelf)
//              when the toilet room's buying zone is paid in full
//
// A stage is complete when its key in the preferences store holds exactly 1; a finished stage
// writes 1 and nothing ever writes anything else, so a restart resumes at the first unfinished
// stage. The second aviary's buying zone is hidden from the start of the first stage that runs
// until the end of the cleaning stage, and shown then (with a look at it) unless already paid.
// With _skipTutorial it does nothing at all: no key read or written, no zone touched.
//
// The keys are spelled as stored games have them: the first two read "compete".
// A toilet room with fewer than two toilets is shown by its last one (none: no toilet shot).

#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "game/economy/BuyingZone.h"
#include "game/economy/ItemGiver.h"
#include "game/ui/CameraController.h"
#include "game/ui/TutorialArrow.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/ToiletRoom.h"
#include "game/zoo/ZooInfo.h"
#include "routines/Routine.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class Tutorial : public platform::ComponentOf<Tutorial> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Tutorial>& fields);

    static constexpr const char* kReceptionTutorialKey = "tutorial_reception_compete";
    static constexpr const char* kCleaningTutorialKey = "tutorial_cleaning_compete";
    static constexpr const char* kToiletTutorialKey = "tutorial_toilet_complete";

    static constexpr float kReceptionFocusSeconds = 4.0f;
    static constexpr float kCustomerFocusSeconds = 12.0f;
    static constexpr float kObjectFocusSeconds = 2.0f;
    static constexpr float kSecondAviaryFocusSeconds = 3.0f;
    static constexpr float kToiletFocusSeconds = 2.0f;
    static constexpr float kToiletPauseSeconds = 2.5f;
    static constexpr float kPaperFocusSeconds = 2.0f;

    // --- Configuration ---
    bool _skipTutorial = false;
    platform::Ref<TutorialArrow> _tutorialArrow;
    platform::Ref<Aviary> _firstAviary;         // served and cleaned in the first two stages
    platform::Ref<BuyingZone> _secondAviaryBZ;  // hidden until the cleaning stage ends
    platform::Ref<BuyingZone> _toiletBZ;        // its purchase starts the toilet stage
    platform::Ref<ToiletRoom> _toiletRoom;      // shown by the toilet stage
    platform::Ref<ItemGiver> _papperGiver;      // the paper shelf shown by the toilet stage

    // --- Injection ---
    void Construct(CameraController* cameraController, ZooInfo* mapInfo);

    // --- Operations ---
    bool TutorialIsComplete(const std::string& tutorialKey) const;
    void SetTutorialComplete(const std::string& tutorialKey);
    void StartToiletTutorial();

    // --- Properties ---
    std::string ReceptionTutorialKey() const { return kReceptionTutorialKey; }
    std::string CleaningTutorialKey() const { return kCleaningTutorialKey; }
    std::string ToiletTutorialKey() const { return kToiletTutorialKey; }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    platform::Routine TutorialStages();
    platform::Routine ReceptionTutorial();
    platform::Routine CleaningTutorial();
    platform::Routine ToiletTutorial();

    void Focus(platform::SceneObject& target, float seconds);
    void ShowArrow(const glm::vec3& pos);
    void HideArrow();
    void SetSecondAviaryZoneActive(bool active);

    CameraController* _cameraController = nullptr; // injected
    ZooInfo* _mapInfo = nullptr;                    // injected
    platform::Ref<BuyingZone> _subscribedToiletBZ;  // whose OnMoneyTaken starts the toilet stage
    platform::RoutineHandle _toiletRoutine;
};

} // namespace Game
