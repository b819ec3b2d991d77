/*
 * Tests IsActive first, so IsPlaying is asked only of a live tween.
 */
#include "ui_library/extensions/TweenExtensions.h"

namespace Sendrik::Extensions {

void KillIfActiveAndPlaying(platform::Tween& tween, bool complete)
{
    if (tween.IsActive() && tween.IsPlaying()) tween.Kill(complete);
}

} // namespace Sendrik::Extensions
