#pragma once
// A pop into view: each time its object is switched on, it is hidden (scale 0) and, after a
// moment, grows to full size with a puff of smoke.
//   ScaleOnEnableTween - on enable: scale 0 at once; after 1 s, scale 0 -> 1 in 0.2 s, the smoke
//                        starting with the growth; switching on again restarts the delay;
//                        removed before its pop ends, it leaves the object at full size

#include "core/Component.h"
#include "core/Object.h"
#include "render/ParticleEffect.h"
#include "tween/Tween.h"

namespace Game {

class ScaleOnEnableTween : public platform::ComponentOf<ScaleOnEnableTween> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<ScaleOnEnableTween>& fields);

    // --- Configuration ---
    platform::Ref<platform::ParticleEffect> _smokeParticle; // played as the growth starts; none: no smoke

    static constexpr float kDelay = 1.0f;    // seconds from switching on to the growth
    static constexpr float kDuration = 0.2f; // seconds of growth

protected:
    void OnBecameEnabled() override;
    void OnDestroyed() override;

private:
    platform::Tween _scaleTweener; // the running pop, or none
};

} // namespace Game
