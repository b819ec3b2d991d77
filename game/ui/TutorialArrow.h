#pragma once
// The floating arrow that shows a newcomer where to go next.
//   TutorialArrow - Show places it over a spot, pops it in (0.5 s, ease-out-back) and bobs its
//                   model up and down (0 to 0.5 m, 0.5 s each way, for ever); Hide pops it out
//                   (0.5 s, ease-in-back) and then switches it off
//
// A Show during a pop-out cancels the pop-out, and a Show while shown starts the bob and the
// pop-in over from the bottom and from nothing. Each frame it turns to face the main camera,
// taken on its first frame (and again while there is none).

#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/Object.h"
#include "render/Camera.h"
#include "tween/Tween.h"

namespace platform {
template <typename>
class FieldList;
class SceneObject;
} // namespace platform

namespace Game {

class TutorialArrow : public platform::ComponentOf<TutorialArrow> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<TutorialArrow>& fields);

    static constexpr float kBobHeight = 0.5f;  // metres the model rises
    static constexpr float kBobSeconds = 0.5f; // one way up or down
    static constexpr float kPopSeconds = 0.5f; // to pop in or out

    // --- Configuration ---
    platform::Ref<platform::SceneObject> _arrow; // the child that carries the model and bobs

    // --- Operations ---
    void Show(const glm::vec3& pos);
    void Hide();

    // --- Properties ---
    const platform::Tween& ArrowAnim() const { return _arrowAnim; }
    const platform::Tween& ScaleTweener() const { return _scaleTweener; }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void LateUpdate() override;

private:
    platform::Tween _arrowAnim;    // the bob, or none
    platform::Tween _scaleTweener; // the pop-in or pop-out, or none
    platform::Ref<platform::Camera> _camera;
};

} // namespace Game
