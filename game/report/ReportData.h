#pragma once
// What a run's report holds, and its JSON file.
//   TimelineEntry  - the zoo at one moment: money, stars, level, visitors
//   PurchaseEntry  - a money-taking zone paid in full during the run
//   StuckEntry     - a moment a player (the bot) made no progress, where and why
//   ReportData     - the three lists, in time order
//   ReportToJson   - the report file's text
//   ReportFromJson - a report file read back (the plot command), or why it is no report
//
// The file is one JSON object with the keys "timeline", "purchases" and "stuck", each an array
// of objects, one a line:
//   timeline:  {"time": s, "money": n, "stars": n, "zooLevel": n, "visitorsServed": n, "visitorsWaiting": n}
//   purchases: {"time": s, "zone": "Level/Zones/BuyingZone_1", "price": n}
//   stuck:     {"time": s, "where": text, "why": text}
// Times are game seconds since the run started.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct TimelineEntry {
    double time = 0.0;       // game seconds
    int money = 0;           // coins in the wallet
    int stars = 0;           // the zoo's stars
    int zooLevel = 0;        // 1 and up in the zoo; 0 before the zoo has loaded
    int visitorsServed = 0;  // handed to an aviary at the reception since the zoo loaded
    int visitorsWaiting = 0; // in the reception's queue
    friend bool operator==(const TimelineEntry&, const TimelineEntry&) = default;
};

struct PurchaseEntry {
    double time = 0.0; // game seconds, when the zone completed the purchase
    std::string zone;  // the zone's object path
    int price = 0;     // coins
    friend bool operator==(const PurchaseEntry&, const PurchaseEntry&) = default;
};

struct StuckEntry {
    double time = 0.0; // game seconds
    std::string where;
    std::string why;
    friend bool operator==(const StuckEntry&, const StuckEntry&) = default;
};

struct ReportData {
    std::vector<TimelineEntry> timeline;
    std::vector<PurchaseEntry> purchases;
    std::vector<StuckEntry> stuck;
    friend bool operator==(const ReportData&, const ReportData&) = default;
};

std::string ReportToJson(const ReportData& report);
// Nothing, with what is wrong in `error` (the entry and the member), for a text that is no report.
std::optional<ReportData> ReportFromJson(std::string_view text, std::string& error);

} // namespace Game
