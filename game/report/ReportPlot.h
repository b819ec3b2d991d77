#pragma once
// A run's report drawn as an SVG picture a browser shows.
//   PlotReport - money over time in the upper panel, stars in the lower one, each purchase a
//                dashed vertical mark through both with its zone's name and price; the time axis
//                in game minutes, under both panels
//
// Axes start at 0 and end at a round value at or above the largest time and value (an empty
// report shows one minute and 0 to 1). Marks carry class="purchase" and the panels' lines
// class="money" and class="stars", so a reader of the file finds them.

#include <string>

#include "game/report/ReportData.h"

namespace Game {

std::string PlotReport(const ReportData& report);

} // namespace Game
