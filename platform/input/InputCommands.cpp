/*
 * Registers one scenario command that drives the input axes and one that checks them. Each parsing
 * lambda turns its text arguments into numbers first, then returns a step that captures those
 * numbers, so bad arguments are refused before a step exists. The engine's input is touched only
 * when the step runs.
 */
#include "input/InputCommands.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/Engine.h"
#include "scenario/Scenario.h"

namespace platform {

void AddInputCommands(ScenarioCommands& commands)
{
    commands.Add("stick", "stick X Y", [](const std::vector<std::string>& args) -> ScenarioStep {
        ExpectArgumentCount(args, 2);
        double x = ParseNumberArgument(args[0]);
        double y = ParseNumberArgument(args[1]);
        // Scaled down while still double, so a value beyond float's range keeps its direction.
        const double largest = std::max(std::fabs(x), std::fabs(y));
        // Dividing both by the larger magnitude keeps their ratio: 3 and 4 become 0.75 and 1,
        // still of length 1.25.
        if (largest > 1.0) {
            x /= largest;
            y /= largest;
        }
        const float horizontal = static_cast<float>(x), vertical = static_cast<float>(y);
        return [horizontal, vertical](ScenarioContext& c) {
            c.GetEngine().GetInput().SetAxes(horizontal, vertical);
            return CheckResult::Held();
        };
    });
    commands.Add("expect axes", "expect axes X Y [TOLERANCE]", [](const std::vector<std::string>& args) -> ScenarioStep {
        if (args.size() != 2 && args.size() != 3) {
            throw ScenarioSyntaxError(fmt::format("expected 2 or 3 arguments, got {}", args.size()));
        }
        const double x = ParseNumberArgument(args[0]);
        const double y = ParseNumberArgument(args[1]);
        const double tolerance = args.size() == 3 ? ParseNumberArgument(args[2]) : kScenarioTolerance;
        if (tolerance < 0) throw ScenarioSyntaxError("a tolerance is 0 or more");
        return [x, y, tolerance](ScenarioContext& c) {
            const glm::vec2 axes = c.GetEngine().GetInput().Axes();
            // Each axis is compared alone, limits included. The floats widen to double, so with
            // tolerance 0 an expected 0.5 can match but 0.6 cannot.
            const bool near = std::fabs(axes.x - x) <= tolerance && std::fabs(axes.y - y) <= tolerance;
            return near ? CheckResult::Held() : CheckResult::Failed(fmt::format("{} {}", axes.x, axes.y));
        };
    });
}

} // namespace platform
