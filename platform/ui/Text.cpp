/*
 * Lists the label's own fields; colour and raycastTarget are described by Graphic.
 */
#include "ui/Text.h"

#include "core/Fields.h"

namespace platform {

void Text::DescribeFields(FieldList<Text>& fields)
{
    fields
        .Add("text", &Text::text)
        .Add("fontSize", &Text::fontSize)
        .Add("alignment", &Text::alignment);
}

} // namespace platform
