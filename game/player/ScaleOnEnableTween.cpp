#include "game/player/ScaleOnEnableTween.h"

#include "core/Fields.h"

#include <glm/vec3.hpp>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "ui_library/extensions/TweenExtensions.h"

namespace Game {

void ScaleOnEnableTween::OnBecameEnabled()
{
    Sendrik::Extensions::KillIfActiveAndPlaying(_scaleTweener, false);
    // Hidden during the delay as well: it should pop into view, not show, vanish and grow.
    Owner().SetLocalScale(glm::vec3(0.0f));
    const platform::Ref<platform::ParticleEffect> smoke = _smokeParticle; // the callback may outlive this component
    _scaleTweener = GetWorld().GetTweens()
                        .Scale(Owner(), glm::vec3(1.0f), kDuration)
                        .SetDelay(kDelay)
                        .From(glm::vec3(0.0f))
                        .OnStart([smoke] {
                            if (platform::ParticleEffect* effect = smoke.Get()) effect->Play();
                        });
}

void ScaleOnEnableTween::OnDestroyed()
{
    // Without its pop the object would stay hidden: show it as it is meant to be, without smoke.
    if (!_scaleTweener.IsActive()) return;
    _scaleTweener.Kill();
    Owner().SetLocalScale(glm::vec3(1.0f));
}

void ScaleOnEnableTween::DescribeFields(platform::FieldList<ScaleOnEnableTween>& fields)
{
    fields.Add("_smokeParticle", &ScaleOnEnableTween::_smokeParticle);
}

} // namespace Game
