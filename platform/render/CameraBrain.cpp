#include "render/CameraBrain.h"

#include "core/Fields.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "core/World.h"
#include "core/World.h"
#include "render/Camera.h"
#include "render/RenderSystem.h"
#include "time/Time.h"
#include "tween/Ease.h"

namespace platform {

void CameraBrain::OnCreated()
{
    _render = GetWorld().Services().render;
}

VirtualCamera* CameraBrain::ChooseLive() const
{
    if (!_render) return nullptr;
    VirtualCamera* best = nullptr;
    // In activation order, so `>=` hands a tie to the one activated last.
    for (VirtualCamera* candidate : _render->VirtualCameras()) {
        if (!best || candidate->priority >= best->priority) best = candidate;
    }
    return best;
}

float CameraBrain::WantedFieldOfView(const VirtualCamera& live, float current) const
{
    if (live.fieldOfView > 0.0f) return live.fieldOfView;
    return _hasOwnFieldOfView ? _ownFieldOfView : current;
}

void CameraBrain::StartBlend(const Camera* camera)
{
    const SceneObject& self = Owner();
    _blendFrom = {self.Position(), self.Rotation()};
    _blendFromFieldOfView = camera ? camera->fieldOfView : 0.0f;
    _blendElapsed = 0.0;
    _blendDuration = defaultBlend;
    // A zero, negative or not-a-number blend time is a cut.
    _blending = _blendDuration > 0.0f;
}

void CameraBrain::LateUpdate()
{
    Camera* camera = Owner().GetComponent<Camera>();
    if (camera && !_hasOwnFieldOfView) {
        _ownFieldOfView = camera->fieldOfView;
        _hasOwnFieldOfView = true;
    }

    VirtualCamera* live = ChooseLive();
    // A destroyed live camera reads as none here, so its replacement counts as a change.
    if (live != _live.Get()) {
        if (live && _hadLive) {
            StartBlend(camera);
        } else {
            _blending = false; // the first camera is taken at once; none ends any blend
        }
        _live = live;
        if (live) _hadLive = true;
    }
    if (!live) return; // the main camera stays where it is

    const CameraPose target = live->Pose();
    CameraPose pose = target;
    const float currentFieldOfView = camera ? camera->fieldOfView : 0.0f;
    float fieldOfView = WantedFieldOfView(*live, currentFieldOfView);
    if (_blending) {
        const Time& time = GetWorld().GetTime();
        _blendElapsed += ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
        const float t = static_cast<float>(std::min(_blendElapsed / _blendDuration, 1.0));
        if (t >= 1.0f) {
            _blending = false; // ends exactly on the target
        } else {
            const float e = EaseValue(Ease::InOutCubic, t);
            pose.position = _blendFrom.position + (target.position - _blendFrom.position) * e;
            pose.rotation = glm::slerp(_blendFrom.rotation, target.rotation, e);
            fieldOfView = _blendFromFieldOfView + (fieldOfView - _blendFromFieldOfView) * e;
        }
    }

    SceneObject& self = Owner();
    self.SetPosition(pose.position);
    self.SetRotation(pose.rotation);
    if (camera) camera->fieldOfView = fieldOfView;
}

void CameraBrain::DescribeFields(FieldList<CameraBrain>& fields)
{
    fields
        .Add("defaultBlend", &CameraBrain::defaultBlend)
        .Add("ignoreTimeScale", &CameraBrain::ignoreTimeScale)
        .Property("LiveCamera", &CameraBrain::LiveCamera)
        .Property("IsBlending", &CameraBrain::IsBlending);
}

} // namespace platform
