#pragma once
// A money-taking zone's price label.
//   TackingMoneyProgressView - shows the remaining cost as a plain integer; stretches in and
//                              shrinks out with a scale tween on the label's object
//
// Show switches the label on and stretches it in horizontally, scale (0, 1, 1) to 1 in 0.5 s,
// ease-out-back. Hide shrinks it to 0 in 0.5 s, ease-in-back, and switches it off at the end.
// Each kills the other's tween, if it is playing, without completing it; destroying the label
// kills its tween.

#include "core/Component.h"
#include "core/Object.h"
#include "tween/Tween.h"
#include "ui/Text.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class TackingMoneyProgressView : public platform::ComponentOf<TackingMoneyProgressView> {
public:
    static void DescribeFields(platform::FieldList<TackingMoneyProgressView>& fields);

    static constexpr float kTweenSeconds = 0.5f; // each of the stretch-in and the shrink

    // --- Configuration ---
    platform::Ref<platform::Text> _currentCostDisplay; // the text

    // --- Operations ---
    // The label reads `cost`, in plain decimal digits.
    void UpdateCostDisplay(int cost);
    void Show();
    void Hide();

protected:
    void OnDestroyed() override;

private:
    platform::Tween _scaleTweener; // the running show or hide tween, or none
};

} // namespace Game
