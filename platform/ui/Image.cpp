/*
 * Clamps the fill on the way in, so 1.5 is stored as 1.
 */
#include "ui/Image.h"

#include <algorithm>

namespace platform {

void Image::SetFillAmount(float amount)
{
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace platform
