#pragma once
// An object hidden until the zoo reaches a level.
//   HideByLevel - when created below _levelForUnlock switches its object off and waits for the
//                 zoo's level-ups; the one that reaches the level switches it on, and it stops
//                 listening
//
// It must be created while its object is on. Without a ZooInfo (none bound) it reports that
// once and leaves its object as it is.

#include <tuple>

#include "core/Component.h"
#include "core/Object.h"
#include "game/zoo/ZooInfo.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class HideByLevel : public platform::ComponentOf<HideByLevel> {
public:
    static void DescribeFields(platform::FieldList<HideByLevel>& fields);

    // --- Configuration ---
    int _levelForUnlock = 1; // the zoo level at which the object is switched on

    ZooInfo* _zooInfo = nullptr; // injected
    static constexpr auto InjectedFields = std::make_tuple(&HideByLevel::_zooInfo);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnZooLevelUp();

    platform::Ref<ZooInfo> _listenedTo; // the registry while this listens to its level-ups
};

} // namespace Game
