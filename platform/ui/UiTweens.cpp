/*
 * Builds each shortcut by giving Tweens::To a getter, a setter, an end value and a duration, then
 * binding the result to its component through Targeted. The getters and setters capture plain
 * pointers or a shared material, and read or write the live value at each call. A new shortcut
 * that captures a component must go through Targeted as well, because the pointer alone doesn't
 * follow the component's life.
 */
#include "ui/UiTweens.h"

#include <memory>

#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/Image.h"
#include "ui/Material.h"
#include "ui/RectTransform.h"

namespace platform {

namespace {

// The callables hold raw pointers; the target check before every advance keeps that safe.
Tween Targeted(Tween tween, Object& target)
{
    tween.SetTarget(Ref<Object>(&target));
    return tween;
}

} // namespace

Tween Fade(Tweens& tweens, Graphic& graphic, float endAlpha, float duration)
{
    Graphic* g = &graphic;
    // Writes the alpha channel alone, so a tint changed during the fade is kept.
    return Targeted(tweens.To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration), graphic);
}

Tween Fade(Tweens& tweens, CanvasGroup& group, float endAlpha, float duration)
{
    CanvasGroup* g = &group;
    return Targeted(tweens.To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration), group);
}

Tween FillAmount(Tweens& tweens, Image& image, float end, float duration)
{
    Image* i = &image;
    // Goes through the image's accessors rather than a field, so its clamping applies to each
    // value written.
    return Targeted(tweens.To([i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end, duration),
                    image);
}

Tween AnchorPos(Tweens& tweens, RectTransform& rect, const glm::vec2& end, float duration)
{
    RectTransform* r = &rect;
    return Targeted(tweens.To([r] { return r->anchoredPosition; }, [r](glm::vec2 p) { r->anchoredPosition = p; }, end,
                              duration),
                    rect);
}

Tween AnchorPosX(Tweens& tweens, RectTransform& rect, float end, float duration)
{
    RectTransform* r = &rect;
    return Targeted(
        tweens.To([r] { return r->anchoredPosition.x; }, [r](float x) { r->anchoredPosition.x = x; }, end, duration), rect);
}

Tween AnchorPosY(Tweens& tweens, RectTransform& rect, float end, float duration)
{
    RectTransform* r = &rect;
    return Targeted(
        tweens.To([r] { return r->anchoredPosition.y; }, [r](float y) { r->anchoredPosition.y = y; }, end, duration), rect);
}

Tween SizeDelta(Tweens& tweens, RectTransform& rect, const glm::vec2& end, float duration)
{
    RectTransform* r = &rect;
    return Targeted(tweens.To([r] { return r->sizeDelta; }, [r](glm::vec2 s) { r->sizeDelta = s; }, end, duration), rect);
}

// The graphic is still the target, so the tween ends with it even though the captured pointers
// keep the material alive.
Tween MaterialFloat(Tweens& tweens, Graphic& graphic, std::string property, float end, float duration)
{
    // The tween shares the material, so it stays valid even if the graphic is given another.
    std::shared_ptr<Material> material = graphic.material;
    // Returns before anything is added to the tweens.
    if (!material) return {};
    return Targeted(tweens.To([material, property] { return material->GetFloat(property); },
                              [material, property](float v) { material->SetFloat(property, v); }, end, duration),
                    graphic);
}

} // namespace platform
