#pragma once
// The camera rig's driver on the main camera.
//   CameraBrain - puts its object (the main camera's) where the live virtual camera wants it,
//                 blending when the live one changes
//
// The live virtual camera is the active one of highest priority; of equal priorities, the one
// activated last. The brain works in LateUpdate, after the targets moved this frame.
//
// Blends. When the live camera changes, the brain blends from its pose at that moment to the new
// camera's pose over defaultBlend seconds, eased in and out (cubic): the position by lerp, the
// rotation by slerp, the field of view by lerp. The target pose is read every frame, so a moving
// target is reached smoothly. A change during a blend starts a new blend from the pose the
// blend had reached. The first live camera after the brain starts is taken at once; with no live
// camera the main camera stays where it is, and a camera that goes live after that is blended to.
//
// Field of view. A virtual camera with fieldOfView 0 wants the main camera's own field of view:
// the value its Camera had when the brain first saw it. Without a Camera on the object only the
// pose is driven.

#include "core/Component.h"
#include "core/Object.h"
#include "render/VirtualCamera.h"

namespace platform {

class Camera;
class RenderSystem;

class CameraBrain : public ComponentOf<CameraBrain> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<CameraBrain>& fields);

    // --- Configuration ---
    float defaultBlend = 1.0f;    // seconds of each blend (ease in-out cubic); 0: cut at once
    bool ignoreTimeScale = false; // blends run in real time, also at time scale 0

    // --- Operations ---
    VirtualCamera* LiveCamera() const { return _live.Get(); } // nullptr when none
    bool IsBlending() const { return _blending; }

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    // The active virtual camera that should be live now; nullptr when none.
    VirtualCamera* ChooseLive() const;
    void StartBlend(const Camera* camera);
    // The field of view `live` wants; `current` when there is nothing to drive.
    float WantedFieldOfView(const VirtualCamera& live, float current) const;

    RenderSystem* _render = nullptr; // its world's, taken when created; none without an engine
    Ref<VirtualCamera> _live;
    bool _hadLive = false;           // a camera has been live since the brain started
    float _ownFieldOfView = 0.0f;    // degrees: the Camera's own, taken when first seen
    bool _hasOwnFieldOfView = false;

    // The blend in progress.
    bool _blending = false;
    CameraPose _blendFrom;
    float _blendFromFieldOfView = 0.0f; // degrees
    double _blendElapsed = 0.0;         // seconds; a double keeps long sums of frame steps exact enough
    float _blendDuration = 0.0f;        // seconds
};

} // namespace platform
