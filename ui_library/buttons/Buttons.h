#pragma once
// One-purpose buttons: each wires a press of the Button on its object to one service.
//   VibroButton       - vibrates with _vibroType
//   OpenURLButton     - opens _url in the system's browser (an http or https address)
//   QuitButton        - asks the application to quit after the current frame
//   SwitchSceneButton - switches to _sceneName through the scene manager

#include <memory>
#include <string>

#include "core/Component.h"
#include "framework/haptics/VibroType.h"
#include "framework/scenes/SceneManager.h"
#include "ui_library/buttons/BaseButton.h"

namespace Sendrik::UI::Buttons {

class VibroButton : public platform::ComponentOf<VibroButton, BaseButton> {
public:
    // --- Configuration ---
    Tovrin::VibroType _vibroType = Tovrin::VibroType::ImpactMedium;

protected:
    void OnClick() override;
};

class OpenURLButton : public platform::ComponentOf<OpenURLButton, BaseButton> {
public:
    // --- Configuration ---
    std::string _url = "https://example.com/zoo"; // the studio's site

protected:
    void OnClick() override;
};

class QuitButton : public platform::ComponentOf<QuitButton, BaseButton> {
protected:
    void OnClick() override;
};

class SwitchSceneButton : public platform::ComponentOf<SwitchSceneButton, BaseButton> {
public:
    // --- Configuration ---
    std::string _sceneName;
    bool _async = true; // load in the background

    // --- Operations ---
    // SceneManager::Instance()->ChangeScene(sceneName, async, no manual activation).
    virtual std::shared_ptr<Tovrin::ISceneTransition> ChangeScene(const std::string& sceneName, bool async);

protected:
    void OnClick() override;
};

} // namespace Sendrik::UI::Buttons
