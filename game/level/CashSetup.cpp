/*
 * Runs each keeper's SetupCash on the built level and copies the outcome into the level's JSON
 * tree. Two views of the same level are kept in step: the live objects, which SetupCash works on,
 * and the document's "objects" array, matched to them by index. Changes are made in memory only,
 * and the returned lines report them.
 */
#include "game/level/CashSetup.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>

#include "core/SceneObject.h"
#include "game/economy/MoneyKeeper.h"
#include "game/level/LevelDocument.h"
#include "game/level/LevelLoader.h"
#include "random/Random.h"

namespace Game {

namespace {

using platform::JsonKind;
using platform::JsonValue;

constexpr uint64_t kSeed = 14;

// The keeper's entry in the object's "components"; nullptr when the file lists none.
JsonValue* KeeperEntry(JsonValue& object)
{
    JsonValue* components = Member(object, "components");
    if (!components || !components->Is(JsonKind::Array)) return nullptr;
    for (JsonValue& component : components->AsArray()) {
        const JsonValue* type = component.Find("type");
        if (type && type->Is(JsonKind::String) && type->AsString() == "MoneyKeeper") return &component;
    }
    return nullptr;
}

// For a turn about the vertical, y is sin(angle / 2) and w is cos(angle / 2), so twice their atan2
// is the angle: y 0.2588 and w 0.9659 give 30. Tilt in x or z is ignored.
int WholeDegreesAboutUp(const glm::quat& rotation)
{
    return static_cast<int>(std::lround(glm::degrees(2.0f * std::atan2(rotation.y, rotation.w))));
}

} // namespace

std::vector<std::string> SetupCashInLevel(LoadedLevel& level)
{
    const BuiltLevel& built = level.Built();
    const std::vector<std::string> paths = ObjectPaths(built);
    // Maps an object back to its index, which is also the index of its path and of its JSON entry.
    std::unordered_map<const platform::SceneObject*, size_t> listed;
    for (size_t i = 0; i < built.objects.size(); ++i) listed[built.objects[i].object] = i;

    platform::JsonArray& objects = Member(level.Document(), "objects")->AsArray();
    // One generator serves all keepers in file order, so the angles a keeper gets can depend on
    // the keepers before it.
    platform::Random random(kSeed);
    std::vector<std::string> lines;
    for (size_t i = 0; i < built.objects.size(); ++i) {
        for (MoneyKeeper* keeper : built.objects[i].object->GetComponents<MoneyKeeper>()) {
            JsonValue* entry = KeeperEntry(objects[i]);
            if (!entry) {
                throw LevelLoadError(fmt::format("{}: {}: a MoneyKeeper inside a template copy, whose models the level "
                                                 "can't store",
                                                 level.FileName(), paths[i]));
            }
            keeper->SetupCash(random);
            // Skipping before the entry is touched preserves a "cashModels" list that an earlier
            // run stored.
            if (keeper->cashModels.empty()) {
                lines.push_back(fmt::format("{}: no switched-on cash models, left as it is", paths[i]));
                continue;
            }
            platform::JsonArray modelPaths;
            for (const platform::Ref<Cash>& model : keeper->cashModels) {
                platform::SceneObject& object = model->Owner();
                const auto found = listed.find(&object);
                // Entries handled earlier are already changed when this throws, so the document is
                // complete only after a normal return.
                if (found == listed.end()) {
                    throw LevelLoadError(fmt::format("{}: {}: a cash model inside a template copy or a look, which the "
                                                     "level can't store",
                                                     level.FileName(), object.Path()));
                }
                JsonValue& modelEntry = objects[found->second];
                modelEntry.Set("rotation", JsonValue(platform::JsonArray{JsonValue(std::int64_t{0}),
                                                                         JsonValue(std::int64_t{WholeDegreesAboutUp(object.LocalRotation())}),
                                                                         JsonValue(std::int64_t{0})}));
                modelEntry.Set("active", JsonValue(false));
                // The live object is switched off along with its entry, so a later keeper's search
                // for switched-on models passes it by.
                object.SetActive(false);
                modelPaths.emplace_back(paths[found->second]);
            }
            // An entry without "fields" gets an empty object first, so the lookup on the next line
            // has something to return.
            if (!Member(*entry, "fields")) entry->Set("fields", JsonValue(platform::JsonObject{}));
            Member(*entry, "fields")->Set("cashModels", JsonValue(std::move(modelPaths)));
            lines.push_back(fmt::format("{}: {} cash models", paths[i], keeper->cashModels.size()));
        }
    }
    return lines;
}

} // namespace Game
