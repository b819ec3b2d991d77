/*
 * Rebuilds object paths from built records and finds JSON members for editing in place, so a tool
 * can match a level's objects to its tree.
 */
#include "game/level/LevelDocument.h"

#include "core/SceneObject.h"

namespace Game {

std::vector<std::string> ObjectPaths(const BuiltLevel& built)
{
    std::vector<std::string> paths;
    paths.reserve(built.objects.size());
    for (const LevelObjectRecord& record : built.objects) {
        const std::string& name = record.object->Name();
        // Parents come before their children in the records, so the parent's path is already in
        // the list.
        paths.push_back(record.parent < 0 ? name : paths[static_cast<size_t>(record.parent)] + "/" + name);
    }
    return paths;
}

// A value that isn't an object counts as having no such member. The pointer leads into the tree
// itself, so writing through it changes the document.
platform::JsonValue* Member(platform::JsonValue& object, std::string_view name)
{
    if (!object.Is(platform::JsonKind::Object)) return nullptr;
    for (auto& [key, value] : object.AsObject()) {
        if (key == name) return &value;
    }
    return nullptr;
}

} // namespace Game
