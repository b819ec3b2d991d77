/*
 * Changes scenes one at a time, either at once or through a routine that follows the load frame by
 * frame. ChangeScene returns a transition object in both cases, and callers follow its state and
 * events. The ongoing slot marks a change in progress and hands the transition to the routine;
 * each path clears it at the end, on failure too.
 */
#include "framework/scenes/SceneManager.h"

#include "core/World.h"
#include "log/Log.h"

namespace Tovrin {

void SceneManager::SceneTransition::SetState(LoadSceneState value)
{
    _state = value;
    _onStateChanged.Raise(value);
}

std::string SceneManager::CurrentScene() const
{
    return GetWorld().ActiveSceneName();
}

std::shared_ptr<ISceneTransition> SceneManager::ChangeScene(const std::string& sceneName, bool async, bool manualActivation)
{
    auto transition = std::make_shared<SceneTransition>(sceneName, async, manualActivation);
    // The refused transition is already in the Error state when the caller gets it, so the state
    // must be read; its event has passed. The running one is untouched.
    if (_onGoingSceneTransition) {
        transition->SetState(LoadSceneState::Error);
        GetWorld().GetLog().Error("Failed to start scene transition. Another transition is in progress.");
        return transition;
    }
    // Filled before the event is raised, so a listener that asks for another scene is refused.
    _onGoingSceneTransition = transition;
    _onSceneTransitionStarted.Raise(transition);

    if (async) {
        StartRoutine(LoadAsyncScene());
        return transition;
    }
    try {
        GetWorld().LoadScene(sceneName);
        transition->SetState(LoadSceneState::Activated);
    } catch (const std::exception& e) {
        GetWorld().GetLog().Error(e.what());
        transition->SetState(LoadSceneState::Error);
    }
    _onGoingSceneTransition.reset();
    return transition;
}

platform::Routine SceneManager::LoadAsyncScene()
{
    // The routine keeps its own reference: the ongoing slot is cleared as it ends.
    const std::shared_ptr<SceneTransition> transition = _onGoingSceneTransition;
    std::shared_ptr<platform::SceneLoadOperation> operation;
    try {
        operation = GetWorld().LoadSceneAsync(transition->SceneName());
    } catch (const std::exception& e) {
        GetWorld().GetLog().Error(e.what());
        transition->SetState(LoadSceneState::Error);
        _onGoingSceneTransition.reset();
        co_return;
    }
    operation->SetAllowSceneActivation(transition->IsActivationAllowed());
    // Progress is reported at least once, and permission is read again each frame so that a later
    // manual activation gets through.
    do {
        transition->SetLoadingPercent(operation->Progress());
        operation->SetAllowSceneActivation(transition->IsActivationAllowed());
        co_await platform::NextFrame{};
    } while (!operation->IsDone());
    transition->SetLoadingPercent(1.0f);
    transition->SetState(LoadSceneState::Activated);
    // Cleared after the Activated event, so a listener of that event cannot yet start the next
    // change.
    _onGoingSceneTransition.reset();
}

} // namespace Tovrin
