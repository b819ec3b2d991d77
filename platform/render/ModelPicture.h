#pragma once
// Pictures of models: what a picture sprite (Sprites.h) shows.
//   ModelPart       - one mesh of a model: its kind, where it lies and its colour
//   ModelParts      - the meshes of the active, enabled renderers at and under a model's root
//   BuildModelParts - builds a model in a world of its own, takes its parts and lets it go
//   PictureView     - the camera and the light a picture is drawn with
//   FrameModel      - the picture's fixed view: from above the model's front right, the model
//                     filling the square frame, the light turned with the camera
//   ModelPainter    - draws parts with the scene's mesh shading into the bound framebuffer
//
// The view is the same for every model, so pictures side by side look alike: a camera 35° round
// from the model's front (+z) towards its right (+x) and 20° above, with a 30° field of view; the
// model's outline, as that camera sees it, is centred and its larger side spans 90% of the frame.
// The scene's light is given as seen by a camera looking along +z (RenderSystem.h); the picture
// takes it turned as its own camera is turned, so a model reads the same in its picture as it
// does in the view of the world. A model with no parts has an empty picture.

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

#include "render/InstanceBatch.h"
#include "render/Mesh.h"
#include "render/RenderSystem.h"
#include "render/Sprites.h"

namespace platform {

class MeshProgram;
class SceneObject;

struct ModelPart {
    MeshKind mesh = MeshKind::Box;
    glm::mat4 transform{1.0f}; // the part's world matrix (its scale is its size: Mesh.h)
    glm::vec3 color{1.0f};     // r, g, b, each 0..1
};

std::vector<ModelPart> ModelParts(const SceneObject& root);
std::vector<ModelPart> BuildModelParts(ModelBuild build);

struct PictureView {
    glm::mat4 viewProjection{1.0f}; // a square frame
    glm::vec3 toLight{0.0f, 1.0f, 0.0f}; // unit, towards the sun
};

PictureView FrameModel(std::span<const ModelPart> parts, const LightSettings& light);

// Needs a current OpenGL 3.3 context from construction to destruction.
class ModelPainter {
public:
    ModelPainter();
    ~ModelPainter();
    ModelPainter(const ModelPainter&) = delete;
    ModelPainter& operator=(const ModelPainter&) = delete;

    // Draws the parts over what the bound framebuffer holds in the viewport, with depth test
    // and back faces culled (clear colour and depth first); leaves depth test and culling off.
    void Paint(std::span<const ModelPart> parts, const PictureView& view, const LightSettings& light);

private:
    std::unique_ptr<MeshProgram> _program;
    std::array<std::unique_ptr<InstanceBatch>, kMeshKindCount> _batches;
    std::array<std::vector<MeshInstance>, kMeshKindCount> _instances;
};

} // namespace platform
