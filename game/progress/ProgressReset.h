#pragma once
// What a player's progress is in the preferences store, and clearing it.
//   IsSettingKey  - the key is one of the settings the framework's services persist (the audio
//                   settings' mutes and volumes, the vibration switch)
//   ClearProgress - deletes every other key (money, stars, bought zones, the tutorial, ...) and
//                   returns how many it deleted; the caller commits
//
// The rule goes by the services' own key lists, not by the keys' names: a setting a service adds
// to its list is kept, and everything else the game stores is progress.

#include <cstddef>
#include <string_view>

namespace platform {
class PrefsStore;
}

namespace Game {

bool IsSettingKey(std::string_view key);
size_t ClearProgress(platform::PrefsStore& prefs);

} // namespace Game
