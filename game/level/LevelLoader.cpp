/*
 * Parses a level's text and builds it in a private world with held roots, returning either the
 * finished level or one error string.
 */
#include "game/level/LevelLoader.h"

#include <fmt/format.h>
#include <optional>

#include "game/level/LevelBuilder.h"
#include "json/JsonUtility.h"

namespace Game {

// Sets the built objects after construction, since building them needs the level's own world to
// exist first.
struct LevelLoadAccess {
    static void SetBuilt(LoadedLevel& level, BuiltLevel built) { level._built = std::move(built); }
};

LoadedLevel::LoadedLevel(std::string fileName, platform::JsonValue document)
    : _fileName(std::move(fileName)), _document(std::move(document)), _world(_time, _log)
{
}

LevelLoad LoadLevel(std::string_view fileName, std::string_view text, const LevelCatalogue& catalogue)
{
    LevelLoad load;
    std::string parseError;
    std::optional<platform::JsonValue> document = platform::JsonUtility::Parse(text, &parseError);
    if (!document) {
        load.error = fmt::format("{}: {}", fileName, parseError);
        return load;
    }
    // The document moves into the level before the build, so the builder reads the tree that the
    // level keeps.
    auto level = std::make_unique<LoadedLevel>(std::string(fileName), std::move(*document));
    // Registration must precede the build, which looks up each component type by name.
    if (catalogue.registerComponents) catalogue.registerComponents(level->GetWorld().ComponentTypes());
    try {
        LevelLoadAccess::SetBuilt(*level, BuildLevel(level->GetWorld(), level->Document(), fileName, catalogue, true));
    } catch (const LevelLoadError& e) {
        // Returning here destroys the local level along with its partly built world, so the caller
        // gets a null level and the message.
        load.error = e.what();
        return load;
    }
    load.level = std::move(level);
    return load;
}

platform::FileRead ReadLevelFile(const std::filesystem::path& file)
{
    return platform::ReadFile(file, kMaxLevelFileBytes);
}

} // namespace Game
