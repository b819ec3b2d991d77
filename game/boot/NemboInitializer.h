#pragma once
// The game's loadable service: sets up the publisher's SDK during the boot.

#include "framework/boot/ServiceInitializer.h"

namespace Game {

class NemboInitializer final : public Tovrin::ServiceInitializer {
public:
    void StartLoad(platform::Component& caller) override;
    bool IsLoaded() override { return _isInitialized; }

private:
    bool _isInitialized = false;
};

} // namespace Game
