#pragma once
// Settings assets the boot uses to start the app's loadable service and to pick the first scene.
//   ServiceInitializer     - a service the boot starts and waits for
//   SceneLoadingCondition  - names the first scene instead of the settings' firstScene

#include <string>

namespace platform {
class Component;
}

namespace Tovrin {

class ServiceInitializer {
public:
    virtual ~ServiceInitializer() = default;
    virtual void StartLoad(platform::Component& caller) = 0;
    virtual bool IsLoaded() = 0;
};

class SceneLoadingCondition {
public:
    virtual ~SceneLoadingCondition() = default;
    virtual std::string GetSceneName() = 0;
};

} // namespace Tovrin
