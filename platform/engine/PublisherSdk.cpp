#include "engine/PublisherSdk.h"

#include "log/Log.h"

namespace platform {

void SetUpPublisherSdk(Log& log)
{
    // No publisher services run on this platform; the set-up only reports itself.
    log.Info("Publisher SDK set up.");
}

} // namespace platform
