#pragma once
// The wallet's counter on the gameplay screen.
//   MoneyView - shows MoneyManager::Instance()'s amount in short form (IntExtensions.h) and
//               pulses the label on every change
//
// On its first frame it listens to the wallet's OnMoneyCountChanged and shows the amount once.
// Each update sets the text, kills the pulse still playing (without completing it) and starts a
// new one on the label's transform: from scale 1 to 1.3 in 0.1 s and back (2 loops, yoyo, the
// tweening library's default ease), so a change during a pulse restarts it from 1 and the label
// never stays enlarged. A scene without a wallet is reported once and shows nothing. The view
// stops listening when it is destroyed.

#include "core/Component.h"
#include "core/Object.h"
#include "game/economy/MoneyManager.h"
#include "tween/Tween.h"
#include "ui/Text.h"

namespace Game {

class MoneyView : public platform::ComponentOf<MoneyView> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<MoneyView>& fields);

    // --- Configuration ---
    platform::Ref<platform::Text> _countDisplay; // the label

    static constexpr float kPulseScale = 1.3f;     // on every axis
    static constexpr float kPulseDuration = 0.1f;  // seconds, each way

    // --- Operations ---
    // Shows the wallet's amount and pulses the label.
    void UpdateMoneyCount();

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    MoneyManager* _moneyManager() const { return MoneyManager::Instance(); }

    platform::Tween _textScaleTween;         // the running pulse, or none
    platform::Ref<MoneyManager> _subscribed; // the wallet listened to
};

} // namespace Game
