#pragma once
// What a component implements to hear trigger volumes.
//   TriggerListener - enter and exit notifications; a component inherits it next to its
//                     ComponentOf base
//
// Who hears what (PhysicsWorld.h has the full rules): the components on a trigger collider's
// object hear the body collider that entered or left; the components on that body collider's
// object (and on its body's object, when that is another one) hear the trigger. Only components
// that are enabled, on active objects, are called.

namespace platform {

class Collider;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;

    // `other` began to overlap a collider of this object.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // `other` stopped overlapping a collider of this object (never sent when either of them was
    // switched off or destroyed: that ends the overlap silently).
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    TriggerListener() = default;
    TriggerListener(const TriggerListener&) = default;
    TriggerListener& operator=(const TriggerListener&) = default;
};

} // namespace platform
