/*
 * Turns an operator word into a Comparison and applies it to two numbers, treating values within
 * the tolerance as equal before any ordering is considered.
 */
#include "scenario/Comparison.h"

#include <cmath>

#include "scenario/Scenario.h"

namespace platform {

Comparison ParseComparison(const std::string& word)
{
    if (word == "==") return Comparison::Equal;
    if (word == "!=") return Comparison::NotEqual;
    if (word == "<") return Comparison::Less;
    if (word == "<=") return Comparison::LessOrEqual;
    if (word == ">") return Comparison::Greater;
    if (word == ">=") return Comparison::GreaterOrEqual;
    throw ScenarioSyntaxError("'" + word + "' is not one of == != < <= > >=");
}

bool Compare(double actual, Comparison op, double expected)
{
    const bool equal = std::fabs(actual - expected) <= kScenarioTolerance;
    switch (op) {
    case Comparison::Equal: return equal;
    case Comparison::NotEqual: return !equal;
    // Without the equality term, a value a hair below the expected one would pass both `<` and
    // `==`.
    case Comparison::Less: return actual < expected && !equal;
    case Comparison::LessOrEqual: return actual < expected || equal;
    case Comparison::Greater: return actual > expected && !equal;
    case Comparison::GreaterOrEqual: return actual > expected || equal;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

} // namespace platform
