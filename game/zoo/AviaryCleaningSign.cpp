/*
 * Scales a sign up or down as its aviary changes state. OnCreated subscribes UpdateState and calls
 * it once for the present state, and OnDestroyed undoes the subscription. Both directions share
 * one tween handle, so a new animation first ends the one before it.
 */
#include "game/zoo/AviaryCleaningSign.h"

#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void AviaryCleaningSign::OnCreated()
{
    Aviary* aviary = _aviary.Get();
    if (!aviary) return;
    aviary->OnAviaryStateChanged.Add(this, &AviaryCleaningSign::UpdateState);
    // Kept apart from _aviary so that OnDestroyed unsubscribes from the aviary subscribed here,
    // even if _aviary is changed later.
    _subscribedAviary = aviary;
    UpdateState();
}

void AviaryCleaningSign::OnDestroyed()
{
    Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
    if (Aviary* aviary = _subscribedAviary.Get()) aviary->OnAviaryStateChanged.Remove(this, &AviaryCleaningSign::UpdateState);
}

void AviaryCleaningSign::UpdateState()
{
    const Aviary* aviary = _aviary.Get();
    if (!aviary) return;
    platform::SceneObject& sign = Owner();
    switch (aviary->State()) {
    case EAviaryState::Contaminated:
        sign.SetActive(true);
        // A shrink still under way would keep pulling the scale to 0 and then switch the sign off.
        Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
        sign.SetLocalScale(glm::vec3(0.0f));
        _scaleTweener = GetWorld().GetTweens().Scale(sign, glm::vec3(1.0f), kPopTime);
        _scaleTweener.SetEase(platform::Ease::OutBack);
        break;
    case EAviaryState::Free:
        Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
        _scaleTweener = GetWorld().GetTweens().Scale(sign, glm::vec3(0.0f), kPopTime);
        _scaleTweener.OnComplete([&sign] { sign.SetActive(false); });
        break;
    case EAviaryState::Occupied:
        break;
    }
}

void AviaryCleaningSign::DescribeFields(platform::FieldList<AviaryCleaningSign>& fields)
{
    fields.Add("_aviary", &AviaryCleaningSign::_aviary);
}

} // namespace Game
