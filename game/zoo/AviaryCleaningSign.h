#pragma once
// The sign over an aviary that asks for cleaning.
//   AviaryCleaningSign - pops up from nothing (0.3 s, ease-out-back) when its aviary turns
//                        Contaminated and shrinks away (0.3 s) and switches off when it is Free;
//                        Occupied changes nothing
//
// It reads the aviary's state when it is created, so a sign of a Free aviary shrinks away from
// its authored scale at once. Its object starts active so that it hears its aviary.

#include "core/Component.h"
#include "core/Object.h"
#include "game/zoo/Aviary.h"
#include "tween/Tween.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class AviaryCleaningSign : public platform::ComponentOf<AviaryCleaningSign> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<AviaryCleaningSign>& fields);

    static constexpr float kPopTime = 0.3f; // seconds to pop up or away

    // --- Configuration ---
    platform::Ref<Aviary> _aviary; // whose state it shows

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void UpdateState();

    platform::Ref<Aviary> _subscribedAviary;
    platform::Tween _scaleTweener;
};

} // namespace Game
