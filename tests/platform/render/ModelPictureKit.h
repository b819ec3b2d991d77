#pragma once
// Two small models to picture, and looks at the pictures the UI atlas holds of models: a cell
// read back, and what is in it.

#include <algorithm>
#include <epoxy/gl.h>
#include <glm/vec4.hpp>
#include <set>
#include <tuple>

#include "core/SceneObject.h"
#include "core/World.h"
#include "render/MeshRenderer.h"
#include "render/ModelBuilder.h"
#include "render/UiAtlas.h"
#include "render/gl/Picture.h"

namespace platform::testing {

inline constexpr glm::vec4 kTowerRed{0.85f, 0.15f, 0.12f, 1.0f};
inline constexpr glm::vec4 kRoofBlue{0.15f, 0.25f, 0.85f, 1.0f};

// A red tower 2 m tall under a blue roof.
inline SceneObject* BuildTower(World& world, SceneObject* parent)
{
    SceneObject& root = AddModelNode(world, parent, "Tower");
    AddModelPart(world, root, "Walls", MeshKind::Box, {0.0f, 0.8f, 0.0f}, {0.8f, 1.6f, 0.8f}, kTowerRed);
    AddModelPart(world, root, "Roof", MeshKind::Cone, {0.0f, 1.8f, 0.0f}, {1.0f, 0.4f, 1.0f}, kRoofBlue);
    return &root;
}

// A snowman 1.4 m tall, its carrot nose to the front (+z), and a hat switched off.
inline SceneObject* BuildSnowman(World& world, SceneObject* parent)
{
    const glm::vec4 snow{0.95f, 0.95f, 0.97f, 1.0f};
    SceneObject& root = AddModelNode(world, parent, "Snowman");
    AddModelPart(world, root, "Belly", MeshKind::Sphere, {0.0f, 0.45f, 0.0f}, glm::vec3(0.9f), snow);
    AddModelPart(world, root, "Head", MeshKind::Sphere, {0.0f, 1.1f, 0.0f}, glm::vec3(0.55f), snow);
    AddModelPart(world, root, "Nose", MeshKind::Cone, {0.0f, 1.1f, 0.35f}, {0.1f, 0.3f, 0.1f},
                 {1.0f, 0.55f, 0.1f, 1.0f}, AboutX(90.0f));
    AddModelPart(world, root, "Hat", MeshKind::Cylinder, {0.0f, 1.5f, 0.0f}, {0.4f, 0.4f, 0.4f},
                 {0.1f, 0.1f, 0.1f, 1.0f}).SetEnabled(false);
    return &root;
}

inline SceneObject* BuildNothing(World& world, SceneObject* parent)
{
    return &AddModelNode(world, parent, "Nothing");
}

// The cell of picture number `picture`, top row first as pictures are (needs a current context).
inline Picture ReadPictureCell(const UiAtlas& atlas, int picture)
{
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas.Texture(), 0);
    const glm::ivec2 origin = atlas.PictureOrigin(picture);
    constexpr int kCell = UiAtlas::kPictureCell;
    Picture cell{kCell, kCell, std::vector<uint8_t>(static_cast<size_t>(kCell) * kCell * 4)};
    std::vector<uint8_t> rows(cell.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(origin.x, origin.y, kCell, kCell, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const size_t row = static_cast<size_t>(kCell) * 4;
    for (int y = 0; y < kCell; ++y) {
        std::copy_n(rows.begin() + static_cast<ptrdiff_t>(y * row), row,
                    cell.rgba.begin() + static_cast<ptrdiff_t>((kCell - 1 - y) * row));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return cell;
}

struct CellLook {
    int opaque = 0;        // pixels of alpha 255
    int transparent = 0;   // pixels of alpha 0
    int colours = 0;       // distinct colours among the opaque pixels, to 1/16 of a channel
    bool clearCorners = false; // the four corner pixels all transparent
    int minX = 0, minY = 0, maxX = 0, maxY = 0; // the box round every pixel not transparent, from the top
};

inline CellLook LookAt(const Picture& cell)
{
    CellLook look;
    look.minX = cell.width;
    look.minY = cell.height;
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            const glm::u8vec4 p = cell.At(x, y);
            if (p.a == 0) {
                ++look.transparent;
                continue;
            }
            look.minX = std::min(look.minX, x);
            look.minY = std::min(look.minY, y);
            look.maxX = std::max(look.maxX, x + 1);
            look.maxY = std::max(look.maxY, y + 1);
            if (p.a < 255) continue;
            ++look.opaque;
            colours.insert({p.r / 16, p.g / 16, p.b / 16});
        }
    }
    look.colours = static_cast<int>(colours.size());
    const int last = cell.width - 1;
    look.clearCorners = cell.At(0, 0).a == 0 && cell.At(last, 0).a == 0 && cell.At(0, last).a == 0 && cell.At(last, last).a == 0;
    return look;
}

// Pixels whose colour or alpha differ by more than `tolerance` in a channel.
inline int DifferingPixels(const Picture& a, const Picture& b, int tolerance = 24)
{
    int differing = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
            if (d.r > tolerance || d.g > tolerance || d.b > tolerance || d.a > tolerance) ++differing;
        }
    }
    return differing;
}

} // namespace platform::testing
