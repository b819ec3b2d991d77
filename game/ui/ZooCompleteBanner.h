#pragma once
// The celebration when the last zone of the zoo is paid.
//   ZooCompleteBanner    - watches every buying and upgrade zone of the scene; when the last of
//                          them is paid it stores that the zoo is complete and shows its banner:
//                          a fade and a grow in, a few seconds, a fade out; the zoo plays on
//   AddZooCompleteBanner - "CompleteBanner" at the top middle of the page: the star icon and
//                          "Your zoo is complete!", unseen until then
//
// Once per game: with "zoo_complete_shown" stored (progress, so a reset clears it) it never shows
// again; a zoo found complete at its start (bought before the banner existed) is stored as shown
// without a show. Paid while its page is hidden (an aviary's upgrade page opens on its purchase),
// it shows as the page comes back.

#include "core/Object.h"
#include "game/economy/BuyingZonesWatcher.h"
#include "tween/Tween.h"
#include "ui/CanvasGroup.h"

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

inline constexpr const char* kZooCompleteKey = "zoo_complete_shown";

class ZooCompleteBanner : public platform::ComponentOf<ZooCompleteBanner, BuyingZonesWatcher> {
public:
    // --- Configuration ---
    platform::Ref<platform::CanvasGroup> _group; // its alpha shows and hides the banner

    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kHoldSeconds = 3.0f;

    // --- Queries ---
    bool Showing() const { return _show.IsActive(); }
    int TimesShown() const { return _timesShown; }

protected:
    void OnFirstFrame() override;
    void OnBecameEnabled() override;
    void CheckPurchased() override;
    void OnDestroyed() override;

private:
    void Show();

    bool _complete = false; // shown, or stored as shown
    bool _pending = false;  // to show as soon as the page is on screen
    int _timesShown = 0;
    platform::Sequence _show;
};

platform::SceneObject& AddZooCompleteBanner(platform::World& world, platform::SceneObject& page);

} // namespace Game
