#pragma once
// A pooled pop-up label (a reward such as "+5"): shown at once, then hidden by its element's hide
// animations, and returned to its pool once fully transparent.
//   FloatingText - Setup and Play the label; every frame, a label whose colour alpha is at or
//                  below the smallest positive float goes back to its pool
//
// Its object must also carry, added before it (all are taken when created): the Text, a
// BaseUIElement whose hide animations fade the label to alpha 0, a PoolableElement (looked for
// again when it is time to return, as a pool may add it later) and a RectTransform. A label that
// never reaches alpha 0 is never returned.

#include <glm/vec2.hpp>
#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "framework/pooling/PoolableElement.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_library/ui/BaseUIElement.h"

namespace Sendrik::UI {

class FloatingText : public platform::ComponentOf<FloatingText> {
public:
    // --- Properties (nothing without a label) ---
    std::string Text() const;
    void SetText(const std::string& text);
    platform::Color Color() const;
    void SetColor(const platform::Color& color);

    // --- Operations ---
    void Setup(const std::string& text, const platform::Color& color);
    void SetAnchoredPosition(const glm::vec2& anchoredPosition);
    // Shows the element at once, then starts its hide animations.
    void Play();
    void Play(const std::string& text);
    void Play(const platform::Color& color);
    void Play(const std::string& text, const platform::Color& color);

protected:
    void OnCreated() override;
    void Update() override;

private:
    platform::Ref<platform::Text> _valueText;
    platform::Ref<BaseUIElement> _baseUIElement;
    platform::Ref<Tovrin::Pooling::PoolableElement> _poolableElement;
    platform::Ref<platform::RectTransform> _rt;
};

} // namespace Sendrik::UI
