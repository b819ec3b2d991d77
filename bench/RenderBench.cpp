// Drawing the 3D view offscreen at 1280 x 720: 2,000 props (boxes, cylinders and spheres, a third
// of them static, every one casting a blob shadow) on a ground plane, seen from the game's
// top-down-ish camera. Each iteration moves the moving props a little, draws the frame and waits
// for the GPU (glFinish), so the time is the whole frame's drawing, software rasteriser included.
// Real time is reported: a software GL draws on threads of its own.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/Engine.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "render/gl/OffscreenContext.h"

namespace {

using namespace platform;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void BM_DrawProps(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Engine engine{EngineSettings{}};
    engine.GetUi().SetScreenSize({kWidth, kHeight});
    OffscreenContext context(kWidth, kHeight);
    Renderer renderer(engine.GetRender());
    World& world = engine.GetWorld();

    SceneObject* eye = world.CreateObject("Camera");
    eye->AddComponent<Camera>();
    const glm::vec3 from(0.0f, 26.0f, -26.0f);
    eye->SetPosition(from);
    eye->SetRotation(glm::quatLookAtLH(glm::normalize(-from), glm::vec3(0.0f, 1.0f, 0.0f)));

    SceneObject* ground = world.CreateObject("Ground");
    ground->SetLocalScale({80.0f, 1.0f, 80.0f});
    MeshRenderer* groundMesh = ground->AddComponent<MeshRenderer>();
    groundMesh->mesh = MeshKind::Plane;
    groundMesh->color = {0.55f, 0.78f, 0.42f, 1.0f};
    groundMesh->isStatic = true;

    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere};
    const int side = 50; // props to a row
    std::vector<SceneObject*> moving;
    for (int i = 0; i < count; ++i) {
        SceneObject* prop = world.CreateObject("Prop");
        prop->SetPosition({static_cast<float>(i % side) * 0.9f - 22.0f, 0.3f, static_cast<float>(i / side) * 0.9f - 18.0f});
        prop->SetLocalScale(glm::vec3(0.6f));
        MeshRenderer* mesh = prop->AddComponent<MeshRenderer>();
        mesh->mesh = kinds[i % 3];
        mesh->color = {0.3f + 0.7f * static_cast<float>(i % 7) / 6.0f, 0.5f, 0.9f - 0.6f * static_cast<float>(i % 5) / 4.0f, 1.0f};
        mesh->castsShadow = true;
        mesh->isStatic = (i / 3) % 3 == 0; // a third of each kind
        if (!mesh->isStatic) moving.push_back(prop);
    }
    renderer.Draw({kWidth, kHeight});
    glFinish();

    float sway = 0.01f; // metres, back and forth
    for (auto _ : state) {
        sway = -sway;
        for (SceneObject* prop : moving) prop->SetPosition(prop->Position() + glm::vec3(sway, 0.0f, 0.0f));
        renderer.Draw({kWidth, kHeight});
        glFinish();
    }
    state.counters["draw_calls"] = renderer.LastStats().drawCalls;
    state.counters["instances"] = renderer.LastStats().instances;
    state.counters["shadows"] = renderer.LastStats().shadows;
}
BENCHMARK(BM_DrawProps)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
