/*
 * Keeps the fill amount within 0..1 as it is set, and lists the image's fields, with fillAmount as
 * a property because its member is private.
 */
#include "ui/Image.h"

#include "core/Fields.h"

#include <algorithm>

namespace platform {

void Image::SetFillAmount(float amount)
{
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::DescribeFields(FieldList<Image>& fields)
{
    fields
        .Add("sprite", &Image::sprite)
        .Add("type", &Image::type)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillClockwise", &Image::fillClockwise)
        .Property("fillAmount", &Image::FillAmount);
}

} // namespace platform
