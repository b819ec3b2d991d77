#pragma once
// A headless engine run one 1/60 s frame at a time, with an object to put page elements on.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/Engine.h"

namespace Orvella::testing {

// The angle in degrees of a rotation about z, read from where it sends +x.
inline float AngleAboutZ(const glm::quat& q)
{
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

inline glm::quat AboutZ(float degrees)
{
    return glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, degrees)));
}

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what,
                       float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

class ElementTest : public ::testing::Test {
protected:
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    platform::SceneObject* MakeObject(const std::string& name = "element") { return world.CreateObject(name); }

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
};

} // namespace Orvella::testing
