/*
 * Clearing walks a snapshot of the store and puts each key to the settings test, so one rule
 * decides what survives.
 */
#include "game/progress/ProgressReset.h"

#include <algorithm>
#include <string>

#include "framework/audio/AudioSettingsManager.h"
#include "framework/haptics/VibroManager.h"
#include "prefs/PrefsStore.h"

namespace Game {

bool IsSettingKey(std::string_view key)
{
    const auto audio = Tovrin::AudioSettingsManager::StoredKeys();
    return key == Tovrin::VibroManager::StoredKey() ||
           std::any_of(audio.begin(), audio.end(), [key](const char* setting) { return key == setting; });
}

size_t ClearProgress(platform::PrefsStore& prefs)
{
    // Skipped settings are not counted, so a store that holds only settings returns 0.
    size_t cleared = 0;
    for (const auto& [key, value] : prefs.Snapshot()) {
        if (IsSettingKey(key)) continue;
        prefs.DeleteKey(key);
        ++cleared;
    }
    return cleared;
}

} // namespace Game
