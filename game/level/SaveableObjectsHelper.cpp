/*
 * Numbers and checks the save keys of the saveable objects below the helper's owner. Both
 * operations collect the objects afresh through the same search.
 */
#include "game/level/SaveableObjectsHelper.h"

#include <fmt/format.h>
#include <map>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/level/ISaveable.h"
#include "log/Log.h"

namespace Game {

namespace {

std::vector<ISaveable*> SaveablesBelow(const platform::SceneObject& root)
{
    return root.GetComponentsInChildren<ISaveable>(true);
}

} // namespace

// A key is the object's base tag followed by a count kept for that tag, starting at 1: the tags A,
// B, A give A1, B1, A2.
void SaveableObjectsHelper::RenameAllSaveableObjects()
{
    std::map<std::string, int> counters;
    for (ISaveable* saveable : SaveablesBelow(Owner())) {
        const std::string tag = saveable->PrefsBaseTag();
        saveable->SetSaveKey(tag + std::to_string(++counters[tag]));
    }
}

void SaveableObjectsHelper::CheckForSameNames()
{
    const std::vector<ISaveable*> saveables = SaveablesBelow(Owner());
    std::vector<std::string> keys;
    keys.reserve(saveables.size());
    for (const ISaveable* saveable : saveables) keys.push_back(saveable->GetSaveKey());
    std::map<std::string, int> counts;
    for (const std::string& key : keys) ++counts[key];

    platform::Log& log = GetWorld().GetLog();
    bool reported = false;
    // Goes through the keys, not the counts, so a shared key is logged once for each object that
    // has it: A1, A1, B1 gives two lines, both with a count of 2.
    for (const std::string& key : keys) {
        const int count = counts[key];
        if (count <= 1) continue;
        log.Info(fmt::format(fmt::runtime(kSameNamesPattern), key, count));
        reported = true;
    }
    if (!reported) log.Info(kNoSameNames);
}

} // namespace Game
