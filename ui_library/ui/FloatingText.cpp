/*
 * Runs a pop-up label from its text and colour to its return to the pool. The Play overloads set
 * what they are given and then start the show and hide on the BaseUIElement. Nothing reports the
 * end of the fade: Update watches the label's alpha each frame and takes full transparency as the
 * sign to return.
 */
#include "ui_library/ui/FloatingText.h"

#include <limits>

#include "core/SceneObject.h"

namespace Sendrik::UI {

void FloatingText::OnCreated()
{
    platform::SceneObject& object = Owner();
    _valueText = object.GetComponent<platform::Text>();
    _baseUIElement = object.GetComponent<BaseUIElement>();
    _poolableElement = object.GetComponent<Tovrin::Pooling::PoolableElement>();
    _rt = object.GetComponent<platform::RectTransform>();
}

std::string FloatingText::Text() const
{
    const platform::Text* label = _valueText.Get();
    return label ? label->text : std::string();
}

void FloatingText::SetText(const std::string& text)
{
    if (platform::Text* label = _valueText.Get()) label->text = text;
}

platform::Color FloatingText::Color() const
{
    const platform::Text* label = _valueText.Get();
    // With no label the result is a colour built from zero, not an error.
    return label ? label->color : platform::Color(0.0f);
}

void FloatingText::SetColor(const platform::Color& color)
{
    if (platform::Text* label = _valueText.Get()) label->color = color;
}

void FloatingText::Setup(const std::string& text, const platform::Color& color)
{
    SetText(text);
    SetColor(color);
}

void FloatingText::SetAnchoredPosition(const glm::vec2& anchoredPosition)
{
    if (platform::RectTransform* rt = _rt.Get()) rt->anchoredPosition = anchoredPosition;
}

void FloatingText::Play()
{
    BaseUIElement* element = _baseUIElement.Get();
    if (!element) return;
    // The immediate show restores the visible look, which the hide animations then start from.
    // IsShown is therefore already false when Play returns, though the label is still fading.
    element->SetShowState(true, true);
    element->SetShowState(false, false);
}

void FloatingText::Play(const std::string& text)
{
    SetText(text);
    Play();
}

void FloatingText::Play(const platform::Color& color)
{
    SetColor(color);
    Play();
}

void FloatingText::Play(const std::string& text, const platform::Color& color)
{
    Setup(text, color);
    Play();
}

void FloatingText::Update()
{
    const platform::Text* label = _valueText.Get();
    // An alpha of 0.01 keeps the label out, while 0 lets it through to the return. A label set up
    // with alpha 0 therefore counts as finished at its next Update.
    if (!label || label->color.a > std::numeric_limits<float>::denorm_min()) return;
    // A pool that adds the membership only after copying its template comes after OnCreated.
    if (!_poolableElement) _poolableElement = Owner().GetComponent<Tovrin::Pooling::PoolableElement>();
    // Without a membership nothing is returned, and the search above is repeated on the next
    // frame.
    if (Tovrin::Pooling::PoolableElement* poolable = _poolableElement.Get()) poolable->Return();
}

} // namespace Sendrik::UI
