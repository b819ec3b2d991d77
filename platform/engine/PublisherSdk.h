#pragma once
// The publisher's SDK: one set-up call at boot, finished when it returns.

namespace platform {

class Log;

void SetUpPublisherSdk(Log& log);

} // namespace platform
