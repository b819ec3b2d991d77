#pragma once
// Pictures of the aviaries' animals for the upgrade page's buttons, added to the engine's sprite
// table (render/Sprites.h) when the game is set up, before anything is drawn.
//   kPortraitPrefix    - "portrait.": a portrait's name is the prefix and its model's name
//   RegisterPortraits  - adds "portrait.Elephant", "portrait.Giraffe", "portrait.Penguin" and
//                        "portrait.Lion", each drawn from its animal's own model (Models.h)

#include <string>
#include <string_view>

namespace platform {
class SpriteTable;
}

namespace Game {

inline constexpr std::string_view kPortraitPrefix = "portrait.";

// The sprite name of the portrait of the model named `model` ("Giraffe": "portrait.Giraffe").
std::string PortraitName(std::string_view model);

void RegisterPortraits(platform::SpriteTable& sprites);

} // namespace Game
