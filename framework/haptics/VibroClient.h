#pragma once
// Vibration clients: settings assets that turn a VibroType into device feedback.
//   VibroClient         - the abstract client the vibration manager forwards to
//   HapticsVibroClient  - plays the haptics library's preset of each type
//
// A client is an asset, not a component: the manager hands it its world at Init, and the client
// plays on that world's haptics from then on.

#include "framework/haptics/VibroType.h"
#include "haptics/Haptics.h"

namespace platform {
class World;
}

namespace Tovrin {

class VibroClient {
public:
    virtual ~VibroClient() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Init(platform::World& world) = 0; // once, by the manager, with its world
    virtual void Call(VibroType vibroType) = 0;
};

class HapticsVibroClient final : public VibroClient {
public:
    // Configuration.
    bool _debugMode = false; // log every call

    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    void Init(platform::World& world) override;
    void Call(VibroType vibroType) override;

    // The preset a type plays; false for a value outside the enumeration.
    static bool PresetFor(VibroType type, platform::HapticPreset& preset);

private:
    bool _enabled = true; // held at run time only; the vibration manager sets it
    platform::World* _world = nullptr; // the manager's, from Init on
};

} // namespace Tovrin
