/*
 * Forwards each button's press to the vibration manager, the application or the scene manager,
 * passing on the configured field where there is one.
 */
#include "ui_library/buttons/Buttons.h"

#include "core/World.h"
#include "engine/Application.h"
#include "framework/haptics/VibroManager.h"

namespace Sendrik::UI::Buttons {

void VibroButton::OnClick()
{
    Tovrin::VibroManager::Instance()->Call(_vibroType);
}

void OpenURLButton::OnClick()
{
    GetWorld().App().OpenURL(_url);
}

void QuitButton::OnClick()
{
    GetWorld().App().Quit();
}

std::shared_ptr<Tovrin::ISceneTransition> SwitchSceneButton::ChangeScene(const std::string& sceneName, bool async)
{
    return Tovrin::SceneManager::Instance()->ChangeScene(sceneName, async, false);
}

void SwitchSceneButton::OnClick()
{
    // Goes through the virtual ChangeScene, so an override changes the press too.
    ChangeScene(_sceneName, _async);
}

} // namespace Sendrik::UI::Buttons
