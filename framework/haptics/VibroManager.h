#pragma once
// The vibration service: the game's one way to vibrate.
//   IVibroManager - Enabled (persisted as "Tovrin.VibroManager.Enabled"), OnEnabled, Call
//   VibroManager  - the service manager; forwards calls to the configured client

#include <memory>

#include "core/Component.h"
#include "core/Event.h"
#include "framework/haptics/VibroClient.h"
#include "framework/services/ServiceSlot.h"

namespace Tovrin {

class IVibroManager {
public:
    virtual ~IVibroManager() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual platform::Event<bool>& OnEnabled() = 0;
    virtual void Call(VibroType vibroType) = 0;
};

class VibroManager final : public platform::ComponentOf<VibroManager>, public IVibroManager {
public:
    static IVibroManager* Instance() { return Slot::Get("VibroManager"); }
    static void SetInstance(IVibroManager* manager) { Slot::Set(manager); }

    bool Enabled() const override { return _enabled; }
    // Every set stores, persists, passes the flag to the client and raises OnEnabled.
    void SetEnabled(bool enabled) override;
    platform::Event<bool>& OnEnabled() override { return _onEnabled; }
    // Forwards to the client, if there is one; the client applies the flag.
    void Call(VibroType vibroType) override;

    // The key it persists the flag under, so what clears a player's progress can keep it.
    static const char* StoredKey();

protected:
    void OnCreated() override;
    void OnDestroyed() override { Slot::Unregister(*this); }

private:
    using Slot = ServiceSlot<VibroManager, IVibroManager>;
    bool EnabledPrefs() const;
    void SetEnabledPrefs(bool enabled) const;

    std::shared_ptr<VibroClient> _vibroClient;
    bool _enabled = false;
    platform::Event<bool> _onEnabled;
};

} // namespace Tovrin
