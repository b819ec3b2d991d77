// Transform tweens: getter and setter pairs on a scene object, with the object as a target.
// The callables hold the raw object; the target check before every advance keeps that safe.

#include <algorithm>

#include "core/SceneObject.h"
#include "tween/Tween.h"
#include "tween/TweenMath.h"
#include "tween/TweenSystem.h"

namespace platform {

using namespace tween_math;
using tween::Kind;

// Builds the value tween first, then ties it to the object. The value type of the getter and
// setter follows the kind: float for Float, glm::vec3 for Vec3 and Jump, glm::quat for the
// rotation kinds and LookAt.
Tween tween::System::MakeTransformTween(SceneObject& object, Kind kind, const glm::vec4& end, float duration,
                                        Getter getter, Setter setter)
{
    Tween tween = MakeValueTween(kind, end, duration, std::move(getter), std::move(setter));
    // Without a live record there is nothing to attach a target to, and the tween is returned as
    // it came.
    if (Hot* hot = Live(tween)) {
        _targets[tween._index].object = Ref<Object>(&object);
        hot->hasTarget = true;
        // Comes after the target is stored and flagged, so that Requick works on the record in its
        // final state.
        Requick(*hot);
    }
    return tween;
}

namespace {

// Only the one axis moves; the others keep whatever they are when each step is set.
Tween AxisMove(tween::System& system, SceneObject& object, int axis, bool local, float end, float duration)
{
    // The lambdas copy this pointer and outlive the call; capturing the locals by reference would
    // leave them dangling.
    SceneObject* o = &object;
    std::function<float()> getter = [o, axis, local] { return (local ? o->LocalPosition() : o->Position())[axis]; };
    std::function<void(float)> setter = [o, axis, local](float v) {
        // The position is read afresh on every set, which lets MoveX and MoveY run together on one
        // object: at (1, 2, 3), setting x to 5 writes (5, 2, 3).
        glm::vec3 p = local ? o->LocalPosition() : o->Position();
        p[axis] = v;
        if (local) o->SetLocalPosition(p);
        else o->SetPosition(p);
    };
    // A single float travels in the first component of the end, with the other three zero.
    return system.MakeTransformTween(object, Kind::Float, {end, 0.0f, 0.0f, 0.0f}, duration, std::move(getter),
                                     std::move(setter));
}

// How a rotate mode stores its end: a quaternion for the short way, Euler degrees otherwise.
glm::vec4 RotationEnd(const glm::vec3& eulerDegrees, RotateMode mode)
{
    // Euler ends stay in degrees so that full turns survive: 720 about one axis stays 720, while
    // as a quaternion it would be the same orientation as 0.
    return mode == RotateMode::Shortest ? Pack(EulerToQuat(eulerDegrees)) : glm::vec4(eulerDegrees, 0.0f);
}

// Must agree with RotationEnd: Kind::Quat goes with a packed quaternion, the other three kinds
// with Euler degrees. A new mode needs a matching choice in both.
Kind RotationKind(RotateMode mode)
{
    switch (mode) {
    case RotateMode::Shortest: return Kind::Quat;
    case RotateMode::Beyond360: return Kind::EulerPath;
    case RotateMode::AddWorldAxis: return Kind::AddWorldAxis;
    case RotateMode::AddLocalAxis: return Kind::AddLocalAxis;
    }
    // Gives a mode that no case names a defined result; running off the end of this function would
    // be undefined.
    return Kind::Quat;
}

} // namespace

// Each step sets the whole world position, so unlike the single-axis moves it also overwrites what
// another tween wrote to the other axes.
Tween Tweens::Move(SceneObject& object, const glm::vec3& end, float duration)
{
    SceneObject* o = &object;
    return _system->MakeTransformTween(object, Kind::Vec3, glm::vec4(end, 0.0f), duration,
                              std::function<glm::vec3()>([o] { return o->Position(); }),
                              std::function<void(glm::vec3)>([o](glm::vec3 p) { o->SetPosition(p); }));
}

// Same as Move but through the local accessors, so `end` is compared with and written to
// LocalPosition.
Tween Tweens::LocalMove(SceneObject& object, const glm::vec3& end, float duration)
{
    SceneObject* o = &object;
    return _system->MakeTransformTween(object, Kind::Vec3, glm::vec4(end, 0.0f), duration,
                              std::function<glm::vec3()>([o] { return o->LocalPosition(); }),
                              std::function<void(glm::vec3)>([o](glm::vec3 p) { o->SetLocalPosition(p); }));
}

Tween Tweens::MoveX(SceneObject& object, float end, float duration)
{
    // The axis number indexes the glm::vec3 (0 is x, 1 is y, 2 is z), and the flag picks the local
    // accessors when true.
    return AxisMove(*_system, object, 0, false, end, duration);
}

Tween Tweens::MoveY(SceneObject& object, float end, float duration)
{
    return AxisMove(*_system, object, 1, false, end, duration);
}

Tween Tweens::MoveZ(SceneObject& object, float end, float duration)
{
    return AxisMove(*_system, object, 2, false, end, duration);
}

Tween Tweens::LocalMoveX(SceneObject& object, float end, float duration)
{
    return AxisMove(*_system, object, 0, true, end, duration);
}

Tween Tweens::LocalMoveY(SceneObject& object, float end, float duration)
{
    return AxisMove(*_system, object, 1, true, end, duration);
}

Tween Tweens::LocalMoveZ(SceneObject& object, float end, float duration)
{
    return AxisMove(*_system, object, 2, true, end, duration);
}

Tween Tweens::Jump(SceneObject& object, const glm::vec3& end, float height, int jumps, float duration)
{
    SceneObject* o = &object;
    // The jump count rides in the fourth component beside the end point, and 0 or less counts as
    // one: end (4, 0, 2) with 3 jumps is stored as (4, 0, 2, 3).
    const glm::vec4 stored(end, static_cast<float>(std::max(jumps, 1)));
    Tween tween = _system->MakeTransformTween(object, Kind::Jump, stored, duration,
                                     std::function<glm::vec3()>([o] { return o->Position(); }),
                                     std::function<void(glm::vec3)>([o](glm::vec3 p) { o->SetPosition(p); }));
    // The end's four components are all taken, so the height goes into a.w of the record, set
    // right after creation and before the caller gets the tween.
    if (auto* hot = _system->Live(tween)) hot->a.w = height;
    return tween;
}

Tween Tweens::LocalJump(SceneObject& object, const glm::vec3& end, float height, int jumps, float duration)
{
    SceneObject* o = &object;
    const glm::vec4 stored(end, static_cast<float>(std::max(jumps, 1)));
    Tween tween = _system->MakeTransformTween(object, Kind::Jump, stored, duration,
                                     std::function<glm::vec3()>([o] { return o->LocalPosition(); }),
                                     std::function<void(glm::vec3)>([o](glm::vec3 p) { o->SetLocalPosition(p); }));
    // The same slot as in Jump, since both use Kind::Jump; only the accessors differ.
    if (auto* hot = _system->Live(tween)) hot->a.w = height;
    return tween;
}

Tween Tweens::Rotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration, RotateMode mode)
{
    SceneObject* o = &object;
    // One `mode` feeds both helpers, which keeps the kind and the form of the end in step. The
    // object is read and set as a quaternion in every mode, even when the end is in degrees.
    return _system->MakeTransformTween(object, RotationKind(mode), RotationEnd(eulerDegrees, mode), duration,
                              std::function<glm::quat()>([o] { return o->Rotation(); }),
                              std::function<void(glm::quat)>([o](glm::quat q) { o->SetRotation(q); }));
}

Tween Tweens::LocalRotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration, RotateMode mode)
{
    SceneObject* o = &object;
    return _system->MakeTransformTween(object, RotationKind(mode), RotationEnd(eulerDegrees, mode), duration,
                              std::function<glm::quat()>([o] { return o->LocalRotation(); }),
                              std::function<void(glm::quat)>([o](glm::quat q) { o->SetLocalRotation(q); }));
}

Tween Tweens::LookAt(SceneObject& object, const glm::vec3& point, float duration, const glm::vec3& up)
{
    SceneObject* o = &object;
    Tween tween = _system->MakeTransformTween(object, Kind::LookAt, glm::vec4(point, 0.0f), duration,
                                     std::function<glm::quat()>([o] { return o->Rotation(); }),
                                     std::function<void(glm::quat)>([o](glm::quat q) { o->SetRotation(q); }));
    // The up vector lives in the cold record, apart from the point in the stored end. The Live
    // check comes first so that ColdOf is asked only for a tween that has a record.
    if (_system->Live(tween)) _system->ColdOf(tween).up = up;
    return tween;
}

Tween Tweens::Scale(SceneObject& object, const glm::vec3& end, float duration)
{
    SceneObject* o = &object;
    // Works on the local scale alone, all three axes at once.
    return _system->MakeTransformTween(object, Kind::Vec3, glm::vec4(end, 0.0f), duration,
                              std::function<glm::vec3()>([o] { return o->LocalScale(); }),
                              std::function<void(glm::vec3)>([o](glm::vec3 s) { o->SetLocalScale(s); }));
}

Tween Tweens::Scale(SceneObject& object, float end, float duration)
{
    // Spreads one number over the three axes, so 2 ends at (2, 2, 2) even when the object starts
    // with uneven scales.
    return Scale(object, glm::vec3(end), duration);
}

} // namespace platform
