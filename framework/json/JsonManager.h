#pragma once
// The JSON service manager.
//   JsonManager - takes the client named by TovrinSettings::json when it registers (none when
//                 json.enabled is false) and keeps it for the run

#include <memory>

#include "core/Component.h"
#include "framework/json/IJsonManager.h"
#include "framework/services/ServiceSlot.h"

namespace Tovrin {

class JsonManager final : public platform::ComponentOf<JsonManager>, public IJsonManager {
public:
    static IJsonManager* Instance() { return Slot::Get("JsonManager"); }
    static void SetInstance(IJsonManager* manager) { Slot::Set(manager); }

    JsonClient* Client() const override { return _client.get(); }

protected:
    void OnCreated() override
    {
        if (Slot::Register(*this, DuplicateHandling::DeactivateThenDestroy)) Initialise();
    }
    void OnDestroyed() override { Slot::Unregister(*this); }

private:
    using Slot = ServiceSlot<JsonManager, IJsonManager>;
    void Initialise();

    std::shared_ptr<JsonClient> _client;
};

} // namespace Tovrin
