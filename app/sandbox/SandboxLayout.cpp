#include "sandbox/SandboxLayout.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace app {

namespace {

constexpr float kGapAboveHint = 12.0f; // element units between the hint and the meter

void Grow(platform::RectTransform* rect, float growth)
{
    if (rect) rect->Owner().SetLocalScale({growth, growth, 1.0f});
}

} // namespace

float SandboxLayout::GrowthFor(glm::vec2 size, float maxGrowth)
{
    // The canvas keeps the reference's short side (720 units) only on screens at least as long
    // as the reference; on a stubbier one its short side has more units, each smaller on screen.
    const float shortSide = std::min(size.x, size.y) / platform::Canvas::kReferenceHeight;
    return std::clamp(shortSide, 1.0f, std::max(1.0f, maxGrowth));
}

void SandboxLayout::Fit(glm::vec2 size)
{
    _fittedTo = size;
    const float growth = GrowthFor(size, maxGrowth);
    Grow(title.Get(), growth);
    Grow(coins.Get(), growth);
    Grow(meter.Get(), growth);
    Grow(hint.Get(), growth);
    float meterBottom = margin;
    if (platform::RectTransform* h = hint.Get()) {
        // Scaled about its bottom centre, the hint keeps to the width between the margins.
        h->sizeDelta.x = std::min(hintWidth, (size.x - 2.0f * margin) / growth);
        h->anchoredPosition = {0.0f, margin};
        meterBottom += (h->sizeDelta.y + kGapAboveHint) * growth;
    }
    if (platform::RectTransform* m = meter.Get()) m->anchoredPosition = {0.0f, meterBottom};
}

void SandboxLayout::OnCreated()
{
    if (const auto* canvas = Owner().GetComponent<platform::Canvas>()) Fit(canvas->Size());
}

void SandboxLayout::LateUpdate()
{
    const auto* canvas = Owner().GetComponent<platform::Canvas>();
    if (canvas && canvas->Size() != _fittedTo) Fit(canvas->Size());
}

} // namespace app
