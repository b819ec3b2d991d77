/*
 * Checks the two decisions that spare the renderer work: whether a bounding sphere reaches into
 * the view, and how finely a placed mesh should be drawn. Both tests use one camera whose 90
 * degree view makes the edges easy to compute by hand. The first builds a Frustum from its matrix
 * and tries spheres around each of the six planes. The second wraps the same frustum in a
 * ViewPoint and adds size on screen and a distance limit. The tables are pure arithmetic and need
 * no window or GL context.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "render/Visibility.h"

namespace platform {
namespace {

// A camera at the origin looking along +z (the world is left-handed), 90 degrees across both
// ways, near plane 1 m, far plane 50 m: at depth z the view spans -z..z on x and y.
glm::mat4 ViewProjection()
{
    // The LH_NO variant gives a left-handed projection with clip depth from -1 to 1, and it must
    // match the left-handed look-at below. The planes are taken from the product, so mixing
    // conventions would misplace them.
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 50.0f);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    return projection * view;
}

// A sphere is rejected once its centre lies further outside a plane than its radius. At depth 10
// the right edge is x = 10: a centre at 11.4 is 1.4 / 1.414, about 0.99, from the plane, so a
// radius of 1 still reaches, while 11.5 is about 1.06 away and does not.
TEST(Frustum, ASphereReachesInsideUnlessWhollyBeyondOnePlane)
{
    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool reaches;
    };
    // A side plane at 45 degrees: a centre d metres out past it is d / sqrt(2) from it.
    const Case cases[] = {
        {"in the middle", {0, 0, 10}, 0.5f, true},
        {"a point just inside the left edge", {-9.9f, 0, 10}, 0.0f, true},
        {"left of the view", {-12, 0, 10}, 1.0f, false},
        {"right of the view", {12, 0, 10}, 1.0f, false},
        {"above the view", {0, 12, 10}, 1.0f, false},
        {"below the view", {0, -12, 10}, 1.0f, false},
        {"before the near plane", {0, 0, 0.5f}, 0.4f, false},
        {"behind the camera", {0, 0, -5}, 1.0f, false},
        {"past the far plane", {0, 0, 52}, 1.0f, false},
        {"straddling the left edge", {-11, 0, 10}, 1.0f, true},
        {"straddling the top edge", {0, 11, 10}, 1.0f, true},
        {"straddling the near plane", {0, 0, 0.5f}, 0.6f, true},
        {"straddling the far plane", {0, 0, 50.5f}, 1.0f, true},
        {"touching the right edge from outside", {11.4f, 0, 10}, 1.0f, true},
        {"just clear of the right edge", {11.5f, 0, 10}, 1.0f, false},
        {"holding the whole view", {0, 0, 20}, 100.0f, true},
    };
    const Frustum frustum(ViewProjection());
    for (const Case& c : cases) EXPECT_EQ(frustum.Reaches(c.centre, c.radius), c.reaches) << c.what;
}

glm::mat4 Placed(glm::vec3 position, glm::vec3 size)
{
    // The scale is applied first and the move second, so the size does not stretch the position.
    return glm::scale(glm::translate(glm::mat4(1.0f), position), size);
}

TEST(ChooseDetail, HiddenOutsideTheViewAndBeyondItsDistance_CoarseWhenSmallOnScreen_FullNear)
{
    // 720 pixels high over 90 degrees: 360 pixels a metre one metre away.
    const ViewPoint view{Frustum(ViewProjection()), glm::vec3(0.0f), 360.0f};
    // A 0.5 m sphere is 0.5 * 360 / d pixels across: kCoarsePixels (40) at 4.5 m.
    const float coarseFrom = 0.5f * 360.0f / kCoarsePixels;
    struct Case {
        const char* what;
        MeshKind kind;
        glm::vec3 position;
        glm::vec3 size;
        float hideBeyond;
        MeshDetail detail;
    };
    // A hideBeyond of 0 means no limit, as the big sphere at 30 m shows: 8 * 360 / 30 is 96
    // pixels, so it stays Full, while the 0.5 m one has 6 and turns Coarse. The last case sits at
    // depth 1.5 but about 2.12 m from the eye, so the limit is measured as true distance, not
    // depth.
    const Case cases[] = {
        {"near", MeshKind::Sphere, {0, 0, 3}, glm::vec3(0.5f), 0.0f, MeshDetail::Full},
        {"just nearer than the coarse distance", MeshKind::Sphere, {0, 0, coarseFrom - 0.05f}, glm::vec3(0.5f), 0.0f, MeshDetail::Full},
        {"just past the coarse distance", MeshKind::Sphere, {0, 0, coarseFrom + 0.05f}, glm::vec3(0.5f), 0.0f, MeshDetail::Coarse},
        {"far", MeshKind::Sphere, {0, 0, 30}, glm::vec3(0.5f), 0.0f, MeshDetail::Coarse},
        {"far but big", MeshKind::Sphere, {0, 0, 30}, glm::vec3(8.0f), 0.0f, MeshDetail::Full},
        {"its longest axis counts", MeshKind::Capsule, {0, 0, 30}, {0.1f, 8.0f, 0.1f}, 0.0f, MeshDetail::Full},
        {"the camera inside it", MeshKind::Box, {0, 0, 1.5f}, glm::vec3(2.0f), 0.0f, MeshDetail::Full},
        {"outside the view", MeshKind::Box, {-20, 0, 5}, glm::vec3(1.0f), 0.0f, MeshDetail::Hidden},
        {"straddling the view's edge", MeshKind::Box, {-5.5f, 0, 5}, glm::vec3(1.0f), 0.0f, MeshDetail::Full},
        {"a detail within its distance", MeshKind::Sphere, {0, 0, 1.9f}, glm::vec3(0.3f), 2.0f, MeshDetail::Full},
        {"a detail beyond its distance", MeshKind::Sphere, {0, 0, 2.1f}, glm::vec3(0.3f), 2.0f, MeshDetail::Hidden},
        {"a detail beyond its distance to the side", MeshKind::Sphere, {1.5f, 0, 1.5f}, glm::vec3(0.3f), 2.0f, MeshDetail::Hidden},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDetail(view, c.kind, Placed(c.position, c.size), c.hideBeyond), c.detail) << c.what;
    }
}

} // namespace
} // namespace platform
