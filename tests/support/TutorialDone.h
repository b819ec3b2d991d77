#pragma once
// Scenario lines that play the shipped zoo as a returning player, its first-run guidance done:
// without them a fresh store runs the guidance, whose camera shots lock the keeper, and which
// hides the second aviary's zone until the first aviary has been served and cleaned.

namespace testing_support {

inline constexpr const char* kTutorialDone = "prefs set int tutorial_reception_compete 1\n"
                                             "prefs set int tutorial_cleaning_compete 1\n"
                                             "prefs set int tutorial_toilet_complete 1\n";

} // namespace testing_support
