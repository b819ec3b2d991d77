/*
 * Checks interactability when the click arrives, not when the press began.
 */
#include "ui/Button.h"

namespace platform {

void Button::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable()) onClick.Raise();
}

} // namespace platform
