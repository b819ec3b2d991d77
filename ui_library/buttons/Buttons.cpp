/*
 * Forwards each press to a shared service, with the configured values read at that moment.
 */
#include "ui_library/buttons/Buttons.h"

#include "engine/Engine.h"
#include "framework/haptics/VibroManager.h"

namespace Sendrik::UI::Buttons {

void VibroButton::OnClick()
{
    Tovrin::VibroManager::Instance()->Call(_vibroType);
}

void OpenURLButton::OnClick()
{
    platform::Engine::Current()->App().OpenURL(_url);
}

void QuitButton::OnClick()
{
    platform::Engine::Current()->App().Quit();
}

std::shared_ptr<Tovrin::ISceneTransition> SwitchSceneButton::ChangeScene(const std::string& sceneName, bool async)
{
    return Tovrin::SceneManager::Instance()->ChangeScene(sceneName, async, false);
}

void SwitchSceneButton::OnClick()
{
    // Goes through the virtual ChangeScene, so an override also governs presses; the returned
    // transition is not kept.
    ChangeScene(_sceneName, _async);
}

} // namespace Sendrik::UI::Buttons
