/*
 * Drives the engine frame by frame on the bot's input and writes the results as text. Each pass
 * checks the stop conditions, lets the bot set its input, runs the frame, then reports. Time is
 * counted in game seconds from the start of the call, so neither the limit nor the progress lines
 * depend on how fast frames are computed. The printers read only what the bot has already
 * observed.
 */
#include "game/autoplay/AutoplayRun.h"

#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <ostream>
#include <string>

#include "engine/Engine.h"
#include "game/autoplay/AutoplayBot.h"

namespace Game {

namespace {

constexpr double kAfterLastPurchase = 1.0; // game seconds played on once every zone is paid

} // namespace

double RunAutoplay(platform::Engine& engine, AutoplayBot& bot, const AutoplayRunSettings& settings, std::ostream& out,
                   const std::function<bool()>& keepRunning, const std::function<void()>& afterFrame)
{
    const double start = engine.GetTime().GameTime();
    const double limit = settings.minutes * 60.0;
    double nextLine = 60.0;
    std::optional<double> allBoughtAt;
    while (keepRunning()) {
        const double played = engine.GetTime().GameTime() - start;
        if (played >= limit) break;
        // Stamped once, so the extra second counts from the first check that finds every zone
        // paid: seen at 600.2, the loop ends at the first check from 601.2 on.
        if (settings.untilAllBought && !allBoughtAt && bot.AllZonesBought()) allBoughtAt = played;
        // The last portion leaves the purchase's completion step (and its effects) 0.1 s later.
        if (allBoughtAt && played >= *allBoughtAt + kAfterLastPurchase) break;
        bot.BeforeFrame();
        engine.Frame();
        if (afterFrame) afterFrame();
        if (engine.GetTime().GameTime() - start >= nextLine) {
            // Moves one minute at a time, so a frame that jumps from 59 to 185 seconds gives its
            // three lines over three frames.
            nextLine += 60.0;
            PrintAutoplayProgress(bot, out);
        }
    }
    bot.Observe(); // the last frame's purchase
    return (engine.GetTime().GameTime() - start) / 60.0;
}

void PrintAutoplayProgress(const AutoplayBot& bot, std::ostream& out)
{
    out << "autoplay " << bot.Status() << std::endl;
}

// Game time as minutes and seconds, "4:07.3".
std::string MinutesAndSeconds(double seconds)
{
    const int minutes = static_cast<int>(seconds / 60.0);
    // 247.3 seconds give 4 whole minutes and 7.3 left over, zero-padded to four characters as
    // 07.3.
    return fmt::format("{}:{:04.1f}", minutes, seconds - 60.0 * minutes);
}

void PrintAutoplaySummary(const AutoplayBot& bot, double minutes, std::ostream& out)
{
    for (const AutoplayPurchase& p : bot.Purchases()) {
        out << fmt::format("autoplay purchase {} {} price {}\n", MinutesAndSeconds(p.gameSeconds), p.zone, p.price);
    }
    for (const AutoplayStuck& s : bot.StuckEvents()) {
        out << fmt::format("autoplay stuck {} at ({:.1f}, {:.1f}) after '{}': {}\n", MinutesAndSeconds(s.gameSeconds), s.keeper.x,
                           s.keeper.z, s.target, s.why);
    }
    out << fmt::format("autoplay {} after {:.1f} game minutes, {} purchases, {} stuck events\n",
                       bot.AllZonesBought() ? "bought every zone" : "did not buy every zone", minutes, bot.Purchases().size(),
                       bot.StuckEvents().size());
}

} // namespace Game
