/*
 * Keeps the vibration flag in step between the preferences, the client and the listeners. Creation
 * initialises the configured client first and then sends the stored flag through SetEnabled, the
 * same path later changes take.
 */
#include "framework/haptics/VibroManager.h"

#include "core/World.h"
#include "prefs/PrefsStore.h"
#include "framework/boot/TovrinSettings.h"

namespace Tovrin {

namespace {
constexpr const char* kEnabledKey = "Tovrin.VibroManager.Enabled";
} // namespace

const char* VibroManager::StoredKey()
{
    return kEnabledKey;
}

bool VibroManager::EnabledPrefs() const
{
    // A missing key reads as 1, so vibration starts enabled; a stored value other than 1 counts as
    // disabled.
    return GetWorld().Prefs().GetInt(kEnabledKey, 1) == 1;
}

void VibroManager::SetEnabledPrefs(bool enabled) const
{
    GetWorld().Prefs().SetInt(kEnabledKey, enabled ? 1 : 0);
}

void VibroManager::OnCreated()
{
    if (!Slot::Register(*this, DuplicateHandling::DeactivateThenDestroy)) return;
    const VibroManagerSettings& settings = TovrinSettings::Instance()->vibro;
    if (settings.enabled && settings.client) {
        _vibroClient = settings.client;
        _vibroClient->Init(GetWorld());
    }
    SetEnabled(EnabledPrefs());
}

void VibroManager::SetEnabled(bool enabled)
{
    _enabled = enabled;
    SetEnabledPrefs(_enabled);
    if (_vibroClient) _vibroClient->SetEnabled(_enabled);
    // Raised last, so listeners find the flag already persisted and passed to the client.
    _onEnabled.Raise(_enabled);
}

void VibroManager::Call(VibroType vibroType)
{
    if (_vibroClient) _vibroClient->Call(vibroType);
}

} // namespace Tovrin
