/*
 * Shows and hides a marker with two independent tweens: one moves the child model's local height,
 * the other scales the whole object, so neither disturbs the other. Show and Hide first kill what
 * the previous call left running, and LateUpdate turns the object towards the camera.
 */
#include "game/ui/TutorialArrow.h"

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/ui/LookAtCamera.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void TutorialArrow::OnFirstFrame()
{
    _camera = platform::Camera::Main(GetWorld());
}

void TutorialArrow::OnDestroyed()
{
    // The bob loops without end, so it has to be stopped here along with the pop.
    Sendrik::Extensions::KillIfActiveAndPlaying(_arrowAnim, false);
    Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
}

void TutorialArrow::LateUpdate()
{
    if (!_camera) _camera = platform::Camera::Main(GetWorld());
    if (const platform::Camera* camera = _camera.Get()) FaceTowards(Owner(), camera->Owner().Position());
}

void TutorialArrow::Show(const glm::vec3& pos)
{
    platform::SceneObject& self = Owner();
    self.SetActive(true);
    self.SetPosition(pos);
    platform::Tweens& tweens = GetWorld().GetTweens();

    Sendrik::Extensions::KillIfActiveAndPlaying(_arrowAnim, false);
    if (platform::SceneObject* arrow = _arrow.Get()) {
        // The yoyo swings between the height it starts at and kBobHeight; a model left at 0.3
        // would bob only from 0.3 to 0.5. Without a model the pop below still runs.
        glm::vec3 local = arrow->LocalPosition();
        local.y = 0.0f;
        arrow->SetLocalPosition(local);
        _arrowAnim = tweens.LocalMoveY(*arrow, kBobHeight, kBobSeconds);
        _arrowAnim.SetLoops(-1, platform::LoopType::Yoyo);
    }

    // This must also stop a pop-out under way, whose completion would switch the arrow off again
    // after it was shown.
    Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
    self.SetLocalScale(glm::vec3(0.0f));
    _scaleTweener = tweens.Scale(self, glm::vec3(1.0f), kPopSeconds);
    _scaleTweener.SetEase(platform::Ease::OutBack);
}

void TutorialArrow::Hide()
{
    Sendrik::Extensions::KillIfActiveAndPlaying(_arrowAnim, false);
    Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
    platform::SceneObject& self = Owner();
    _scaleTweener = GetWorld().GetTweens().Scale(self, glm::vec3(0.0f), kPopSeconds);
    _scaleTweener.SetEase(platform::Ease::InBack);
    _scaleTweener.OnComplete([&self] { self.SetActive(false); });
}

void TutorialArrow::DescribeFields(platform::FieldList<TutorialArrow>& fields)
{
    fields.Add("_arrow", &TutorialArrow::_arrow);
}

} // namespace Game
