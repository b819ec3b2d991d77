/*
 * Draws a report as one SVG text: a money panel above a stars panel, over a shared axis of game
 * minutes. Plot's constructor scans all three lists to fix the axes, since every later coordinate
 * is scaled by them. Draw then appends the elements to one string, panels first and marks last,
 * because SVG paints later elements over earlier ones. Nothing is written to disk here; the caller
 * gets the text.
 */
#include "game/report/ReportPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <string_view>

namespace Game {

namespace {

// Coordinates are in the SVG's own units, with y growing downwards, so a panel's top is the
// smaller number. Both panels share the left and right edges, which lets one time scale serve
// them.
constexpr double kWidth = 1000;
constexpr double kLeft = 80;   // room for the value labels
constexpr double kRight = 940;
constexpr double kMoneyTop = 60;
constexpr double kMoneyBottom = 330;
constexpr double kStarsTop = 370;
constexpr double kStarsBottom = 560;
constexpr double kHeight = 620;
constexpr int kMaxTicks = 8;
constexpr size_t kLabelRows = 2;
constexpr double kLabelGap = 14;        // pixels between two upright labels of one row
constexpr double kLabelRowHeight = 130; // a label's length, about

// The smallest step of 1, 2 or 5 times a power of ten that covers `range` in kMaxTicks steps.
double NiceStep(double range)
{
    // The range must be above 0, as the logarithm needs it. For 450, rough is 56.25 and power 10;
    // 10, 20 and 50 are too small, so the step is 100.
    const double rough = range / kMaxTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= rough) return factor * power;
    }
    // Reached only if rounding in the logarithm leaves even the factor 10 just short.
    return 10.0 * power;
}

// The defaults stand for an axis with nothing to show; max stays above 0 because coordinates are
// divided by it.
struct Axis {
    double max = 1;  // the axis ends here (it starts at 0)
    double step = 1; // between two ticks
};

Axis AxisFor(double largest)
{
    // Written as a negation so that NaN gets the default axis as well as 0 and negative values.
    if (!(largest > 0)) return {};
    const double step = NiceStep(largest);
    // Rounds up to a whole number of steps: 450 with step 100 ends at 500. The small subtraction
    // keeps a quotient that rounding pushed just above a whole number from adding an extra step.
    return {std::ceil(largest / step - 1e-9) * step, step};
}

// A number as a label: no trailing zeros ("2.5", "10").
std::string Label(double value)
{
    // Two decimals guarantee a point in the text, so stripping zeros cannot reach the whole part:
    // "10.00" becomes "10." and then "10".
    std::string text = fmt::format("{:.2f}", value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// Covers element text and quoted attributes alike. Working character by character means the
// ampersands it inserts are not escaped again.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// A path without a slash comes back whole. The result is a view into `path` and lives no longer
// than that text.
std::string_view LastPart(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Holds the report by reference, so the report must outlive the plot.
class Plot {
public:
    explicit Plot(const ReportData& report) : _report(report)
    {
        double lastTime = 0, money = 0, stars = 0;
        for (const TimelineEntry& e : report.timeline) {
            lastTime = std::max(lastTime, e.time);
            money = std::max(money, static_cast<double>(e.money));
            stars = std::max(stars, static_cast<double>(e.stars));
        }
        // Purchases and stuck events may lie after the last timeline entry, so they stretch the
        // time axis too.
        for (const PurchaseEntry& p : report.purchases) lastTime = std::max(lastTime, p.time);
        for (const StuckEntry& s : report.stuck) lastTime = std::max(lastTime, s.time);
        // At least one minute is shown, so a very short or empty report still gets a time scale.
        _minutes = AxisFor(std::max(lastTime / 60.0, 1.0));
        _money = AxisFor(money);
        _stars = AxisFor(stars);
    }

    std::string Draw()
    {
        _svg = fmt::format("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
                           "font-family=\"sans-serif\" font-size=\"12\">\n"
                           "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
                           kWidth, kHeight);
        Panel("Money (coins)", "money", _money, kMoneyTop, kMoneyBottom, "#2a7a2a",
              [](const TimelineEntry& e) { return e.money; });
        Panel("Stars", "stars", _stars, kStarsTop, kStarsBottom, "#c08000",
              [](const TimelineEntry& e) { return e.stars; });
        TimeAxis();
        Purchases();
        Stuck();
        _svg += "</svg>\n";
        // Returning a member would copy it, hence the move; the next Draw starts by assigning _svg
        // afresh.
        return std::move(_svg);
    }

private:
    // With an axis of 10 minutes, 300 seconds is half way: 80 + 860 * 0.5 = 510.
    double X(double seconds) const { return kLeft + (kRight - kLeft) * (seconds / 60.0) / _minutes.max; }

    template <typename Value>
    void Panel(std::string_view title, std::string_view name, const Axis& axis, double top, double bottom,
               std::string_view colour, Value value)
    {
        // Subtracts from the bottom edge so larger values sit higher: 450 on a money axis ending
        // at 500 gives 330 - 270 * 0.9 = 87.
        const auto y = [&](double v) { return bottom - (bottom - top) * v / axis.max; };
        _svg += fmt::format("<g class=\"{}-axis\">\n<text x=\"{}\" y=\"{}\" font-weight=\"bold\">{}</text>\n", name, kLeft,
                            top - 10, Escaped(title));
        _svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888\"/>\n", kLeft,
                            top, kRight - kLeft, bottom - top);
        // The extra half step keeps the last tick when repeated addition drifts slightly past
        // axis.max.
        for (double v = 0; v <= axis.max + axis.step / 2; v += axis.step) {
            _svg += fmt::format("<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#eee\"/>"
                                "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\">{5}</text>\n",
                                kLeft, kRight, y(v), kLeft - 6, y(v) + 4, Label(v));
        }
        _svg += "</g>\n";
        std::string points;
        for (const TimelineEntry& e : _report.timeline) points += fmt::format("{:.1f},{:.1f} ", X(e.time), y(value(e)));
        // Drops the separator after the last point; with an empty timeline there is none, and the
        // polyline is written without points.
        if (!points.empty()) points.pop_back();
        _svg += fmt::format("<polyline class=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n", name,
                            colour, points);
    }

    void TimeAxis()
    {
        _svg += "<g class=\"time-axis\">\n";
        for (double m = 0; m <= _minutes.max + _minutes.step / 2; m += _minutes.step) {
            // Ticks are counted in minutes while X takes seconds.
            const double x = X(m * 60.0);
            _svg += fmt::format("<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1}\" y2=\"{2}\" stroke=\"#888\"/>"
                                "<text x=\"{0:.1f}\" y=\"{3}\" text-anchor=\"middle\">{4}</text>\n",
                                x, kStarsBottom, kStarsBottom + 5, kStarsBottom + 20, Label(m));
        }
        _svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">game minutes</text>\n</g>\n",
                            (kLeft + kRight) / 2, kStarsBottom + 45);
    }

    // Labels stand upright beside their marks; a mark too near the last label of the lower row
    // puts its label in the upper one, so close purchases stay readable.
    void Purchases()
    {
        std::array<double, kLabelRows> rowEnds{};
        // Starting one gap left of zero lets the first label, at any x from 0 up, take the lower
        // row.
        rowEnds.fill(-kLabelGap);
        for (const PurchaseEntry& p : _report.purchases) {
            const double x = X(p.time);
            // Relies on purchases being in time order. With marks at 100 and 105, the second is
            // only 5 from the first, so it goes to the upper row; a mark at 120 returns to the
            // lower one.
            size_t row = 0;
            while (row + 1 < kLabelRows && x - rowEnds[row] < kLabelGap) ++row;
            rowEnds[row] = x;
            // The text is rotated to run upwards from this point: 326 for the lower row, 196 for
            // the upper.
            const double labelBottom = kMoneyBottom - 4 - row * kLabelRowHeight;
            // The title carries the zone's full path, while the visible label has room only for
            // its last part and the price.
            _svg += fmt::format("<g class=\"purchase\"><title>{0} for {1} at {2} min</title>"
                                "<line x1=\"{3:.1f}\" x2=\"{3:.1f}\" y1=\"{4}\" y2=\"{5}\" stroke=\"#3060c0\" stroke-dasharray=\"4 3\"/>"
                                "<text transform=\"translate({6:.1f} {7}) rotate(-90)\" fill=\"#3060c0\">{8} {1}</text></g>\n",
                                Escaped(p.zone), p.price, Label(p.time / 60.0), x, kMoneyTop, kStarsBottom, x + 4,
                                labelBottom, Escaped(LastPart(p.zone)));
        }
    }

    void Stuck()
    {
        // The dots sit on the money panel's bottom edge; place and reason appear only in the
        // title.
        for (const StuckEntry& s : _report.stuck) {
            _svg += fmt::format("<g class=\"stuck\"><title>stuck at {0} min: {1}: {2}</title>"
                                "<circle cx=\"{3:.1f}\" cy=\"{4}\" r=\"5\" fill=\"#c03030\"/></g>\n",
                                Label(s.time / 60.0), Escaped(s.where), Escaped(s.why), X(s.time), kMoneyBottom);
        }
    }

    const ReportData& _report;
    Axis _minutes, _money, _stars;
    std::string _svg;
};

} // namespace

std::string PlotReport(const ReportData& report)
{
    // The temporary plot lasts until Draw has returned its own string, so nothing refers to it
    // afterwards.
    return Plot(report).Draw();
}

} // namespace Game
