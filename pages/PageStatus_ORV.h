#pragma once
// Where a page is in its show and hide cycle.
//   PageStatus_ORV - Shown, Showing, Hidden, Hiding (the values are fixed)
//   PageStatusName - the enumerator's name, for logs and scenario checks

#include <string_view>

namespace Orvella {

enum class PageStatus_ORV { Shown = 0, Showing = 1, Hidden = 2, Hiding = 3 };

constexpr std::string_view PageStatusName(PageStatus_ORV status)
{
    switch (status) {
    case PageStatus_ORV::Shown: return "Shown";
    case PageStatus_ORV::Showing: return "Showing";
    case PageStatus_ORV::Hidden: return "Hidden";
    case PageStatus_ORV::Hiding: return "Hiding";
    }
    return "unknown";
}

} // namespace Orvella
