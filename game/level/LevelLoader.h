#pragma once
// The level loader: a level file's text in, a level or its one error out.
//   LoadedLevel - the file's tree and its objects, built in a world of the level's own with every
//                 root held switched off (nothing runs), for the level tools and as the proof
//                 that the text builds
//   LevelLoad   - a level, or the error: "<file>: <object path>: <field>: <what>" (a text that is
//                 not JSON: "<file>: <what> at line L, column C")
//   LoadLevel   - reads and builds; no input but the name, the text and the catalogue, so a
//                 fuzzer can drive it
//   ReadLevelFile - a level or settings file's bytes, or why they can't be read (a folder, a
//                   device, a file far larger than any level: files/ReadFile.h)
//
// The game loads the text here first and builds it in its scene only when this succeeds, so a
// bad level never runs in part.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/World.h"
#include "files/ReadFile.h"
#include "game/level/LevelFile.h"
#include "json/JsonValue.h"
#include "log/Log.h"
#include "time/Time.h"

namespace Game {

class LoadedLevel {
public:
    LoadedLevel(std::string fileName, platform::JsonValue document);
    LoadedLevel(const LoadedLevel&) = delete;
    LoadedLevel& operator=(const LoadedLevel&) = delete;

    const std::string& FileName() const { return _fileName; }
    const platform::JsonValue& Document() const { return _document; }
    platform::JsonValue& Document() { return _document; }
    const BuiltLevel& Built() const { return _built; }
    platform::World& GetWorld() { return _world; }
    platform::Log& GetLog() { return _log; }

private:
    friend struct LevelLoadAccess;

    std::string _fileName;
    platform::JsonValue _document;
    // Declared before the world, which its objects' destruction still reads.
    platform::Time _time;
    platform::Log _log;
    platform::World _world;
    BuiltLevel _built;
};

struct LevelLoad {
    std::unique_ptr<LoadedLevel> level; // null when the text is bad
    std::string error;
};

LevelLoad LoadLevel(std::string_view fileName, std::string_view text, const LevelCatalogue& catalogue);

inline constexpr size_t kMaxLevelFileBytes = 16u << 20; // far above any level
platform::FileRead ReadLevelFile(const std::filesystem::path& file);

} // namespace Game
