#include "nav/NavSystem.h"

namespace platform {

void NavSystem::Update(float) {}

} // namespace platform
