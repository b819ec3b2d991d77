/*
 * Lays out the shown items in two passes: the first measures the whole row, since its left edge
 * depends on every width, and the second places each item from that edge.
 */
#include "game/ui/CentredRow.h"

#include "core/Fields.h"
#include "core/SceneObject.h"

namespace Game {

void CentredRow::DescribeFields(platform::FieldList<CentredRow>& fields)
{
    fields.Add("_items", &CentredRow::_items).Add("_spacing", &CentredRow::_spacing);
}

void CentredRow::Arrange()
{
    std::vector<platform::RectTransform*> shown;
    float width = 0.0f;
    for (const auto& item : _items) {
        platform::RectTransform* rect = item.Get();
        if (!rect || !rect->Owner().ActiveSelf()) continue;
        width += (shown.empty() ? 0.0f : _spacing) + rect->sizeDelta.x;
        shown.push_back(rect);
    }
    float left = -0.5f * width;
    for (platform::RectTransform* rect : shown) {
        rect->anchorMin.x = rect->anchorMax.x = 0.5f;
        // The pivot share turns a left edge into an anchored x. Two items 100 wide, spacing 20,
        // pivots 0.5: the width is 220, left starts at -110, and they land at -60 and 60.
        rect->anchoredPosition.x = left + rect->pivot.x * rect->sizeDelta.x;
        left += rect->sizeDelta.x + _spacing;
    }
}

} // namespace Game
