#pragma once
// The comparisons of scenario checks.
//   Comparison      - `==` `!=` `<` `<=` `>` `>=`
//   ParseComparison - the word as a comparison; throws ScenarioSyntaxError for another word
//   Compare         - numbers, equal within kScenarioTolerance (Scenario.h)

#include <string>

namespace platform {

enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

Comparison ParseComparison(const std::string& word);
bool Compare(double actual, Comparison op, double expected);

} // namespace platform
