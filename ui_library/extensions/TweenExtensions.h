#pragma once
// The guard used before replacing a tween that a component owns.
//   KillIfActiveAndPlaying - kills a tween that is alive and playing; a paused, finished or
//                            empty one is left alone

#include "tween/Tween.h"

namespace Sendrik::Extensions {

// With `complete` the tween first jumps to its end state and calls its OnComplete.
void KillIfActiveAndPlaying(platform::Tween& tween, bool complete);

} // namespace Sendrik::Extensions
