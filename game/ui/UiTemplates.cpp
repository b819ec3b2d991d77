/*
 * Maps a template name to the function that builds it and builds only on demand.
 * FindOrBuildUiTemplate goes from the table to the world's store and, last, to the builder.
 */
#include "game/ui/UiTemplates.h"

#include <array>

#include "core/World.h"
#include "game/ui/CameraRigTemplate.h"
#include "game/ui/GameplayUiTemplate.h"
#include "game/ui/ViewTemplates.h"

namespace Game {

namespace {

struct UiTemplate {
    std::string_view name;
    platform::SceneObject* (*build)(platform::World& world);
};

constexpr std::array kUiTemplates{
    UiTemplate{kCameraRigTemplate, &BuildCameraRigTemplate},
    UiTemplate{kGameplayUiTemplate, &BuildGameplayUiTemplate},
    UiTemplate{kAviaryInteractViewTemplate, &BuildAviaryInteractViewTemplate},
    UiTemplate{kReceptionInteractViewTemplate, &BuildReceptionInteractViewTemplate},
    UiTemplate{kNeedPaperViewTemplate, &BuildNeedPaperViewTemplate},
};

const UiTemplate* Find(std::string_view name)
{
    for (const UiTemplate& entry : kUiTemplates) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

} // namespace

platform::SceneObject* FindOrBuildUiTemplate(platform::World& world, std::string_view name)
{
    const UiTemplate* entry = Find(name);
    // The table is asked before the store, so a stored template of some other name still gives
    // nullptr here.
    if (!entry) return nullptr;
    // Builders create a new template on each call, so this lookup is what keeps a second request
    // from building a duplicate.
    if (platform::SceneObject* built = world.FindTemplate(name)) return built;
    return entry->build(world);
}

} // namespace Game
