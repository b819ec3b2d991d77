#include "game/level/GameLevelCatalogue.h"

#include <array>
#include <string_view>

#include "core/ComponentRegistry.h"
#include "core/World.h"
#include "framework/sfx/MusicPlayer.h"
#include "game/level/LevelInstaller.h"
#include "game/level/SaveableObjectsHelper.h"
#include "game/player/PaperRollTemplate.h"
#include "game/player/PlayerTemplate.h"
#include "input/FloatingJoystickView.h"
#include "render/Camera.h"
#include "render/CameraBrain.h"
#include "render/VirtualCamera.h"
#include "ui/Image.h"

namespace Game {

namespace {

struct TemplateBuilder {
    std::string_view name;
    platform::SceneObject* (*build)(platform::World& world);
};

constexpr std::array kTemplates{
    TemplateBuilder{"Player", &BuildPlayerTemplate},
    TemplateBuilder{"PaperRoll", &BuildPaperRollTemplate},
};

void RegisterLevelComponents(platform::ComponentRegistry& registry)
{
    registry.Register<SaveableObjectsHelper>("SaveableObjectsHelper");
    registry.Register<LevelInstaller>("LevelInstaller");
    registry.Register<Tovrin::MusicPlayer>("MusicPlayer");
    registry.Register<platform::Camera>("Camera");
    registry.Register<platform::CameraBrain>("CameraBrain");
    registry.Register<platform::VirtualCamera>("VirtualCamera");
    registry.Register<platform::FloatingJoystickView>("FloatingJoystickView");
}

platform::SceneObject* FindTemplate(platform::World& world, std::string_view name)
{
    for (const TemplateBuilder& entry : kTemplates) {
        if (entry.name != name) continue;
        if (platform::SceneObject* built = world.FindTemplate(name)) return built;
        return entry.build(world);
    }
    return nullptr;
}

} // namespace

const LevelCatalogue& GameLevelCatalogue()
{
    static const LevelCatalogue catalogue{&RegisterLevelComponents, &FindTemplate};
    return catalogue;
}

} // namespace Game
