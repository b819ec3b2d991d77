/*
 * Logs the one warning shared by the header's templates when they are given no container.
 */
#include "framework/audio/AudioContainerExtensions.h"

#include "engine/RunningEngine.h"
#include "log/Log.h"

namespace Tovrin::AudioContainerExtensions {

void ReportContainerNotFound()
{
    platform::EngineLog().Warning("Container not found.");
}

} // namespace Tovrin::AudioContainerExtensions
