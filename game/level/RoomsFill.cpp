/*
 * Fills the room lists of a level's ZooInfo components and stores them in its document. Each
 * registry gathers its rooms on the live objects, the rooms become object paths, and these replace
 * the lists in the file unless both are already the same. Live objects and document entries are
 * paired by index. The document is edited in place as the loop goes, so after a throw it may
 * already hold the new lists of earlier registries and should not be written out.
 */
#include "game/level/RoomsFill.h"

#include <fmt/format.h>
#include <unordered_map>

#include "core/SceneObject.h"
#include "game/level/LevelDocument.h"
#include "game/level/LevelLoader.h"
#include "game/zoo/Aviary.h"
#include "game/zoo/ToiletRoom.h"
#include "game/zoo/ZooInfo.h"

namespace Game {

namespace {

using platform::JsonKind;
using platform::JsonValue;

// The registry's entry in the object's "components"; nullptr when the file lists none.
JsonValue* RegistryEntry(JsonValue& object)
{
    JsonValue* components = Member(object, "components");
    if (!components || !components->Is(JsonKind::Array)) return nullptr;
    for (JsonValue& component : components->AsArray()) {
        const JsonValue* type = component.Find("type");
        if (type && type->Is(JsonKind::String) && type->AsString() == "ZooInfo") return &component;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> FillRoomsInLevel(LoadedLevel& level)
{
    const BuiltLevel& built = level.Built();
    const std::vector<std::string> paths = ObjectPaths(built);
    // Leads from a live object to its index, which gives its path; an object missing here has no
    // entry in the file.
    std::unordered_map<const platform::SceneObject*, size_t> listed;
    for (size_t i = 0; i < built.objects.size(); ++i) listed[built.objects[i].object] = i;

    // A room is written by its object's path, which only a listed object has.
    const auto pathsOf = [&](const auto& rooms) {
        platform::JsonArray written;
        for (const auto& room : rooms) {
            const platform::SceneObject& object = room->Owner();
            const auto found = listed.find(&object);
            if (found == listed.end()) {
                throw LevelLoadError(fmt::format("{}: {}: a room inside a template copy or a look, which the level "
                                                 "can't store",
                                                 level.FileName(), object.Path()));
            }
            written.emplace_back(paths[found->second]);
        }
        return written;
    };

    platform::JsonArray& objects = Member(level.Document(), "objects")->AsArray();
    std::vector<std::string> lines;
    for (size_t i = 0; i < built.objects.size(); ++i) {
        for (ZooInfo* registry : built.objects[i].object->GetComponents<ZooInfo>()) {
            JsonValue* entry = RegistryEntry(objects[i]);
            if (!entry) {
                throw LevelLoadError(fmt::format("{}: {}: a ZooInfo inside a template copy, whose lists the level "
                                                 "can't store",
                                                 level.FileName(), paths[i]));
            }
            // Has to run before the two lists are read below, since it is what gathers the rooms.
            registry->GetRoomsInChildren();
            // Both lists are turned into paths before the entry is touched, so a room that can't
            // be stored throws with this registry's entry unchanged.
            platform::JsonArray aviaries = pathsOf(registry->_aviaries);
            platform::JsonArray toiletRooms = pathsOf(registry->ToiletRooms);
            // An entry may come without "fields", so an empty object is added for the lists to go
            // into.
            if (!Member(*entry, "fields")) entry->Set("fields", JsonValue(platform::JsonObject{}));
            JsonValue& fields = *Member(*entry, "fields");
            const JsonValue* oldAviaries = fields.Find("_aviaries");
            const JsonValue* oldToiletRooms = fields.Find("ToiletRooms");
            // Order counts: the same paths in another order are written again. A list missing from
            // the file is written too, as [] when there are no rooms.
            if (oldAviaries && oldToiletRooms && *oldAviaries == JsonValue(aviaries) &&
                *oldToiletRooms == JsonValue(toiletRooms)) {
                lines.push_back(fmt::format("{}: rooms already listed, left as it is", paths[i]));
                continue;
            }
            // The counts are taken here because the moves below give the arrays away.
            lines.push_back(fmt::format("{}: {} aviaries, {} toilet rooms", paths[i], aviaries.size(), toiletRooms.size()));
            fields.Set("_aviaries", JsonValue(std::move(aviaries)));
            fields.Set("ToiletRooms", JsonValue(std::move(toiletRooms)));
        }
    }
    return lines;
}

} // namespace Game
