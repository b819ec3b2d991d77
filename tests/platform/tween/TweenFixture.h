#pragma once
// A real engine run one headless frame (1/60 s) at a time, with a float to tween and a component
// that looks at values from inside the frame phases.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/Engine.h"
#include "tween/Tween.h"

namespace platform::testing {

// Runs the given actions in its Update and LateUpdate.
class PhaseProbe : public ComponentOf<PhaseProbe> {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    Tween tween; // a handle a component keeps, as game components do

protected:
    void Update() override
    {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override
    {
        if (onLateUpdate) onLateUpdate();
    }
};

class TweenTest : public ::testing::Test {
protected:
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    // A tween of `value` (read when the tween starts) to `end`.
    Tween FloatTo(float& value, float end, float seconds)
    {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, seconds);
    }

    SceneObject* MakeObject(const std::string& name = "object") { return world.CreateObject(name); }

    Engine engine{EngineSettings{}};
    Tweens& tweens = engine.GetTweens();
    World& world = engine.GetWorld();
};

// The angle in degrees of a rotation about z, read from where it sends +x.
inline float AngleAboutZ(const glm::quat& q)
{
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

// Two rotations are the same orientation (q and -q are).
inline bool SameRotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-4f)
{
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < tolerance;
}

inline glm::quat Euler(float x, float y, float z)
{
    return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

// Names a table row's test after the row's `name`.
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

} // namespace platform::testing
