#pragma once
// The boot component: brings the framework up and hands over to the first gameplay scene.
//   Initializer        - on creation: frame rate, settings, service start, the managers, and
//                        the first scene preloaded with activation held; on its first frame:
//                        waits for the service, then lets the scene activate
//   RegisterBootScene  - the "Boot" scene: one object carrying the Initializer

#include <memory>
#include <string>

#include "core/Component.h"
#include "framework/boot/TovrinSettings.h"
#include "framework/scenes/SceneManager.h"

namespace platform {
class World;
}

namespace Tovrin {

class Initializer final : public platform::ComponentOf<Initializer> {
public:
    // Creates the service managers in the boot order, each on its own object.
    void CreateSingletones();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    platform::Routine Start();

    std::shared_ptr<TovrinSettings> _tovrinSettings;
    std::shared_ptr<ServiceInitializer> _appInitializer;
    std::shared_ptr<ISceneTransition> _sceneTransition;
    std::string _firstSceneToLoad;
};

void RegisterBootScene(platform::World& world);

} // namespace Tovrin
