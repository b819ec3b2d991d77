#pragma once
// Vibration clients: settings assets that turn a VibroType into device feedback.
//   VibroClient         - the abstract client the vibration manager forwards to
//   HapticsVibroClient  - plays the haptics library's preset of each type

#include "framework/haptics/VibroType.h"
#include "haptics/Haptics.h"

namespace Tovrin {

class VibroClient {
public:
    virtual ~VibroClient() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Init() = 0;
    virtual void Call(VibroType vibroType) = 0;
};

class HapticsVibroClient final : public VibroClient {
public:
    // Configuration.
    bool _debugMode = false; // log every call

    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    void Init() override;
    void Call(VibroType vibroType) override;

    // The preset a type plays; false for a value outside the enumeration.
    static bool PresetFor(VibroType type, platform::HapticPreset& preset);

private:
    bool _enabled = true; // held at run time only; the vibration manager sets it
};

} // namespace Tovrin
