/*
 * Calls the publisher SDK setup with the world's log, then counts as loaded immediately.
 */
#include "game/boot/NemboInitializer.h"

#include "core/World.h"
#include "engine/PublisherSdk.h"

namespace Game {

void NemboInitializer::StartLoad(platform::Component& caller)
{
    platform::SetUpPublisherSdk(caller.GetWorld().GetLog());
    _isInitialized = true;
}

} // namespace Game
