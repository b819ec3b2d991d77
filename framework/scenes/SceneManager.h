/*
 * A scene switch is handed out as a shared ISceneTransition, which the caller can poll or watch
 * through its state event. The manager holds the ongoing one under its concrete type, whose
 * setters the interface leaves out, so callers can release a switch but not report progress on it.
 * The manager itself is reached through its ServiceSlot, which it fills on creation and clears on
 * destruction.
 */
#pragma once
// The framework's one entry point for switching scenes.
//   LoadSceneState   - OnGoing, Error, Activated
//   ISceneTransition - one switch, as callers watch and (with manual activation) release it
//   ISceneManager    - CurrentScene, the ongoing transition, OnSceneTransitionStarted, ChangeScene
//   SceneManager     - the service manager; one transition at a time

#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Event.h"
#include "framework/services/ServiceSlot.h"
#include "routines/Routine.h"

namespace Tovrin {

enum class LoadSceneState { OnGoing = 0, Error = 1, Activated = 2 };

class ISceneTransition {
public:
    virtual ~ISceneTransition() = default;
    virtual const std::string& SceneName() const = 0;
    virtual bool Async() const = 0;
    virtual bool IsManuallyActivated() const = 0;
    virtual bool IsActivationAllowed() const = 0;
    virtual float LoadPercent() const = 0;
    virtual LoadSceneState State() const = 0;
    // Also true after Error, so a caller that needs the new scene has to look at State as well.
    virtual bool IsComplete() const = 0;
    // Matters only for a manually activated switch, as the others are allowed from construction
    // on. The permission cannot be taken back.
    virtual void AllowActivation() = 0;
    virtual platform::Event<LoadSceneState>& OnStateChanged() = 0;
};

class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    virtual std::string CurrentScene() const = 0;
    virtual std::shared_ptr<ISceneTransition> OnGoingSceneTransition() const = 0;
    virtual platform::Event<std::shared_ptr<ISceneTransition>>& OnSceneTransitionStarted() = 0;
    virtual std::shared_ptr<ISceneTransition> ChangeScene(const std::string& sceneName, bool async, bool manualActivation) = 0;
};

class SceneManager final : public platform::ComponentOf<SceneManager>, public ISceneManager {
public:
    class SceneTransition final : public ISceneTransition {
    public:
        SceneTransition(std::string sceneName, bool async, bool manualActivation)
            : _sceneName(std::move(sceneName)), _async(async), _isManuallyActivated(manualActivation),
              _isActivationAllowed(!manualActivation) {}

        const std::string& SceneName() const override { return _sceneName; }
        bool Async() const override { return _async; }
        bool IsManuallyActivated() const override { return _isManuallyActivated; }
        bool IsActivationAllowed() const override { return _isActivationAllowed; }
        float LoadPercent() const override { return _loadPercent; }
        LoadSceneState State() const override { return _state; }
        bool IsComplete() const override { return _state != LoadSceneState::OnGoing; }
        void AllowActivation() override { _isActivationAllowed = true; }
        platform::Event<LoadSceneState>& OnStateChanged() override { return _onStateChanged; }

        void SetState(LoadSceneState value);
        // Stored as given, without a range check or an event, so watchers have to poll
        // LoadPercent.
        void SetLoadingPercent(float value) { _loadPercent = value; }

    private:
        std::string _sceneName;
        bool _async;
        bool _isManuallyActivated;
        bool _isActivationAllowed;
        float _loadPercent = 0.0f;
        LoadSceneState _state = LoadSceneState::OnGoing;
        platform::Event<LoadSceneState> _onStateChanged;
    };

    // With no live manager this adds an object named SceneManager_HOT_INSTANCE to the current
    // world, so a world must be running.
    static ISceneManager* Instance() { return Slot::Get("SceneManager"); }
    static void SetInstance(ISceneManager* manager) { Slot::Set(manager); }

    std::string CurrentScene() const override;
    std::shared_ptr<ISceneTransition> OnGoingSceneTransition() const override { return _onGoingSceneTransition; }
    platform::Event<std::shared_ptr<ISceneTransition>>& OnSceneTransitionStarted() override
    {
        return _onSceneTransitionStarted;
    }
    // Refused with an Error transition while another one is ongoing.
    std::shared_ptr<ISceneTransition> ChangeScene(const std::string& sceneName, bool async, bool manualActivation) override;

protected:
    // The result can be ignored because no setup follows that a duplicate would have to skip.
    void OnCreated() override { Slot::Register(*this, DuplicateHandling::DeactivateThenDestroy); }
    // A duplicate that goes away leaves the live manager registered, since Unregister clears the
    // slot only for the manager it holds.
    void OnDestroyed() override { Slot::Unregister(*this); }

private:
    using Slot = ServiceSlot<SceneManager, ISceneManager>;
    platform::Routine LoadAsyncScene();

    // Shared, so a transition a caller still holds stays valid after the manager lets go of it.
    std::shared_ptr<SceneTransition> _onGoingSceneTransition;
    platform::Event<std::shared_ptr<ISceneTransition>> _onSceneTransitionStarted;
};

} // namespace Tovrin
