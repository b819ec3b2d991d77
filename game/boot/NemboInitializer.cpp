/*
 * Sets up the SDK within StartLoad itself, so IsLoaded is already true when it returns.
 */
#include "game/boot/NemboInitializer.h"

#include "engine/Engine.h"
#include "engine/PublisherSdk.h"

namespace Game {

void NemboInitializer::StartLoad(platform::Component&)
{
    platform::SetUpPublisherSdk(platform::Engine::Current()->GetLog());
    _isInitialized = true;
}

} // namespace Game
