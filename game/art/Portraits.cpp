#include "game/art/Portraits.h"

#include <array>
#include <utility>

#include "game/art/Models.h"
#include "render/Sprites.h"

namespace Game {

namespace {

// Each model under its own name, as it names its root (Models.h).
constexpr std::array<std::pair<std::string_view, platform::ModelBuild>, 4> kPortraits{{
    {"Elephant", &BuildElephant},
    {"Giraffe", &BuildGiraffe},
    {"Penguin", &BuildPenguin},
    {"Lion", &BuildLion},
}};

} // namespace

std::string PortraitName(std::string_view model)
{
    return std::string(kPortraitPrefix) + std::string(model);
}

void RegisterPortraits(platform::SpriteTable& sprites)
{
    for (const auto& [model, build] : kPortraits) sprites.AddPicture(PortraitName(model), build);
}

} // namespace Game
