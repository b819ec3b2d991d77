#pragma once
// The level settings asset: a JSON file beside the level file, which names it.
//   LevelSettings       - the player template and the star thresholds of the zoo levels
//   LevelSettingsSource - what the file says, before the template is looked up
//   ReadLevelSettings   - the file's text to a LevelSettingsSource, or an error naming the file
//                         and the field
//
// The file: {"PlayerPrefab": "<template name>", "StarsForLevels": [10, 25, 50]}. Both members
// are required; the thresholds are whole numbers of at least 0 in ascending order (each entry k
// is the star total at which the zoo reaches level k + 2).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "game/player/Player.h"

namespace Game {

class LevelSettings {
public:
    platform::Ref<Player> PlayerPrefab; // the Player on the player template's root
    std::vector<int> StarsForLevels;    // cumulative star totals, ascending
};

struct LevelSettingsSource {
    std::string playerPrefab; // a template name
    std::vector<int> starsForLevels;
};

struct LevelSettingsRead {
    std::optional<LevelSettingsSource> settings;
    std::string error; // "<file>: <field>: <what>" when settings is empty
};

LevelSettingsRead ReadLevelSettings(std::string_view fileName, std::string_view text);

} // namespace Game
