#include "StopSignals.h"

namespace app {

namespace {

// A signal handler can reach nothing but a flag of this type.
volatile std::sig_atomic_t s_stopReceived = 0;

void OnStopSignal(int)
{
    s_stopReceived = 1;
}

} // namespace

StopSignals::StopSignals()
{
    s_stopReceived = 0;
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &_previousInterrupt);
    sigaction(SIGTERM, &action, &_previousTerminate);
}

StopSignals::~StopSignals()
{
    sigaction(SIGINT, &_previousInterrupt, nullptr);
    sigaction(SIGTERM, &_previousTerminate, nullptr);
}

bool StopSignals::Received() const
{
    return s_stopReceived != 0;
}

} // namespace app
