#pragma once
// The shipped zoo's first-run guidance marked done, for benchmarks of a zoo at work: its camera
// shots would hold the keeper still and move the drawn view, and it hides the second aviary's
// zone until the first aviary has been served and cleaned.

#include "game/zoo/Tutorial.h"
#include "prefs/PrefsStore.h"

namespace bench_support {

inline void MarkTutorialDone(platform::PrefsStore& prefs)
{
    for (const char* key : {Game::Tutorial::kReceptionTutorialKey, Game::Tutorial::kCleaningTutorialKey,
                            Game::Tutorial::kToiletTutorialKey}) {
        prefs.SetInt(key, 1);
    }
}

} // namespace bench_support
