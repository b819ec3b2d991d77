#pragma once
// A base for component singletons with overridable hooks.
//   BaseComponentSingleton<T> - Instance() is the live T; a second copy calls
//                               OnInstanceInitializedDuplicate (default: switch its object off,
//                               then destroy it); the first calls OnInstanceInitializedSuccess
//                               (default: keep its object across scene loads)
//
// A concrete singleton derives platform::ComponentOf<T, BaseComponentSingleton<T>>; one that
// overrides OnCreated calls BaseComponentSingleton<T>::OnCreated() from it.

#include "core/Component.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "core/World.h"

namespace Sendrik::Utils {

template <typename T>
class BaseComponentSingleton : public platform::Component {
public:
    static T* Instance() { return _instance.Get(); }
    static void SetInstance(T* instance) { _instance = platform::Ref<T>(instance); }

protected:
    void OnCreated() override
    {
        if (T* live = _instance.Get(); live && live != static_cast<T*>(this)) {
            OnInstanceInitializedDuplicate();
            return;
        }
        _instance = platform::Ref<T>(static_cast<T*>(this));
        OnInstanceInitializedSuccess();
    }
    virtual void OnInstanceInitializedDuplicate()
    {
        Owner().SetActive(false);
        GetWorld().Destroy(&Owner());
    }
    virtual void OnInstanceInitializedSuccess() { Owner().MarkPersistent(); }
    virtual void OnInstanceDestroy() {}

    // Not to be overridden: the slot is cleared before the hook runs.
    void OnDestroyed() final
    {
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
        OnInstanceDestroy();
    }

private:
    inline static platform::Ref<T> _instance;
};

} // namespace Sendrik::Utils
