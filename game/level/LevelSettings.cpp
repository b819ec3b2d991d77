/*
 * Reads the level settings text into a checked LevelSettingsSource. The root's kind, unknown
 * fields, the player prefab and the star thresholds are checked in that order, and the first
 * problem ends the read with an error that names its place. The settings are handed over only
 * after the last check, so a caller gets the whole set or an error, not a part of it.
 */
#include "game/level/LevelSettings.h"

#include <cstdint>
#include <fmt/format.h>
#include <limits>

#include "json/JsonUtility.h"
#include "json/JsonValue.h"

namespace Game {

namespace {

// `settings` stays empty, which is how a caller tells a failure. An empty `field` is for errors
// about the file as a whole and leaves that part out of the message.
LevelSettingsRead Failure(std::string_view fileName, std::string_view field, std::string_view what)
{
    LevelSettingsRead read;
    read.error = field.empty() ? fmt::format("{}: {}", fileName, what) : fmt::format("{}: {}: {}", fileName, field, what);
    return read;
}

} // namespace

LevelSettingsRead ReadLevelSettings(std::string_view fileName, std::string_view text)
{
    std::string parseError;
    const std::optional<platform::JsonValue> tree = platform::JsonUtility::Parse(text, &parseError);
    if (!tree) return Failure(fileName, "", parseError);
    if (!tree->Is(platform::JsonKind::Object)) {
        return Failure(fileName, "", platform::JsonKindMismatch(platform::JsonKind::Object, tree->Kind()));
    }
    // Unknown names are refused before the required ones are looked for, so a misspelt
    // "PlayerPrefabs" is reported as unknown, not as a missing PlayerPrefab.
    for (const platform::JsonMember& member : tree->AsObject()) {
        if (member.first != "PlayerPrefab" && member.first != "StarsForLevels") {
            return Failure(fileName, member.first, "unknown field");
        }
    }

    LevelSettingsSource settings;
    const platform::JsonValue* prefab = tree->Find("PlayerPrefab");
    if (!prefab) return Failure(fileName, "PlayerPrefab", "missing");
    if (!prefab->Is(platform::JsonKind::String)) {
        return Failure(fileName, "PlayerPrefab", platform::JsonKindMismatch(platform::JsonKind::String, prefab->Kind()));
    }
    settings.playerPrefab = prefab->AsString();

    const platform::JsonValue* stars = tree->Find("StarsForLevels");
    if (!stars) return Failure(fileName, "StarsForLevels", "missing");
    if (!stars->Is(platform::JsonKind::Array)) {
        return Failure(fileName, "StarsForLevels", platform::JsonKindMismatch(platform::JsonKind::Array, stars->Kind()));
    }
    for (size_t i = 0; i < stars->AsArray().size(); ++i) {
        const platform::JsonValue& entry = stars->AsArray()[i];
        const std::string place = fmt::format("StarsForLevels[{}]", i);
        if (!entry.Is(platform::JsonKind::Integer)) {
            return Failure(fileName, place, platform::JsonKindMismatch(platform::JsonKind::Integer, entry.Kind()));
        }
        const int64_t value = entry.AsInteger();
        // Checked while the value is still 64 bits wide, so the cast to int below can't change it:
        // with a 32-bit int, 2147483648 is refused here.
        if (value < 0 || value > std::numeric_limits<int>::max()) {
            return Failure(fileName, place, fmt::format("{} is not a star count", value));
        }
        // The level is counted from the entries at or below the stars, so they must ascend.
        if (!settings.starsForLevels.empty() && value < settings.starsForLevels.back()) {
            // Equal neighbours pass: [10, 10, 25] is accepted, while [10, 5] fails at
            // StarsForLevels[1].
            return Failure(fileName, place, fmt::format("{} is below the entry before it", value));
        }
        settings.starsForLevels.push_back(static_cast<int>(value));
    }

    LevelSettingsRead read;
    read.settings = std::move(settings);
    return read;
}

} // namespace Game
