#pragma once
// A headless run played by the bot (AutoplayBot.h).
//   AutoplayRunSettings - how long it may play
//   RunAutoplay         - frames of the engine, the bot choosing each one's input, until every
//                         zone is bought or the game minutes run out (or `keepRunning`
//                         says no), `afterFrame` (when given) called after each; a progress
//                         line on `out` every game minute

#include <functional>
#include <iosfwd>

namespace platform {
class Engine;
}

namespace Game {

class AutoplayBot;

struct AutoplayRunSettings {
    double minutes = 180.0;     // game minutes at most
    bool untilAllBought = true; // stop a game second after every zone is paid
};

// The game minutes played.
double RunAutoplay(platform::Engine& engine, AutoplayBot& bot, const AutoplayRunSettings& settings, std::ostream& out,
                   const std::function<bool()>& keepRunning, const std::function<void()>& afterFrame = {});

// The progress line of a minute: "autoplay 3:00 money 120 stars 11 purchases 2".
void PrintAutoplayProgress(const AutoplayBot& bot, std::ostream& out);
// Purchases, stuck events, and whether every buying zone was bought.
void PrintAutoplaySummary(const AutoplayBot& bot, double minutes, std::ostream& out);

} // namespace Game
