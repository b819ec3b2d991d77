#pragma once
// A check for screens laid out in code: every rectangle under a UI object lies on the screen and
// every label is drawn at least a readable number of pixels high.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "core/SceneObject.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace testing_support {

inline constexpr float kReadableTextPixels = 20.0f;

// `screen` must be the UI's screen size at the time of the call.
inline void ExpectFitsScreen(const platform::SceneObject& root, glm::vec2 screen)
{
    for (const platform::RectTransform* part : root.GetComponentsInChildren<platform::RectTransform>(true)) {
        const platform::Rect rect = part->ScreenRect();
        EXPECT_TRUE(rect.min.x >= 0.0f && rect.min.y >= 0.0f && rect.Max().x <= screen.x && rect.Max().y <= screen.y)
            << part->Owner().Path() << ": " << rect.min.x << "," << rect.min.y << " to " << rect.Max().x << ","
            << rect.Max().y;
    }
    const float scale = platform::Canvas::ScaleFactorFor(screen);
    for (const platform::Text* label : root.GetComponentsInChildren<platform::Text>(true)) {
        EXPECT_GE(label->fontSize * scale, kReadableTextPixels) << label->Owner().Path() << ": pixels high";
    }
}

} // namespace testing_support
