// A level file and a level settings file (game/level) on any text, with the game's catalogue:
// the text is read and built in a world of its own, as the game does before it plays a level.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "game/level/GameLevelCatalogue.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = fuzz::AsText(data, size);
    const Game::LevelLoad load = Game::LoadLevel("zoo.json", text, Game::GameLevelCatalogue());
    fuzz::Require(!load.level != load.error.empty(), "a level loads, or its error says why");
    if (!load.level) fuzz::Require(load.error.starts_with("zoo.json: "), "a level's error names its file");

    const Game::LevelSettingsRead settings = Game::ReadLevelSettings("zoo.settings.json", text);
    fuzz::Require(!settings.settings != settings.error.empty(), "settings load, or their error says why");
    if (!settings.settings) fuzz::Require(settings.error.starts_with("zoo.settings.json: "), "a settings error names its file");
    return 0;
}
