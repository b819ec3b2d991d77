/*
 * Logs a fixed warning through the current engine, so one must already exist.
 */
#include "framework/audio/AudioContainerExtensions.h"

#include "engine/Engine.h"

namespace Tovrin::AudioContainerExtensions {

void ReportContainerNotFound()
{
    platform::Engine::Current()->GetLog().Warning("Container not found.");
}

} // namespace Tovrin::AudioContainerExtensions
