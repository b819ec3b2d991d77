#pragma once
// Keeps a UI drop shadow falling in the same screen direction while its element turns.
//   ShadowLocker - each late update turns the shadow's offset back by how far the tracked
//                  rotation has turned since the locker was created
//
// The tracked rotation R is that of the own object, or of _trackedObject when overriding (the
// own object while that is missing); local or world; then times the rotation of the Euler angles
// _rotationOffset. The offset turned is the shadow's own as created, or _effectDistance when
// overriding. Requires a Shadow on the same object, added before it (taken when created).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Component.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "ui/Shadow.h"

namespace Sendrik::UI::Utils {

class ShadowLocker : public platform::ComponentOf<ShadowLocker> {
public:
    // --- Configuration ---
    bool _overrideEffectDistance = false;
    glm::vec2 _effectDistance{3.0f, -5.0f}; // canvas units, used when overriding
    bool _overrideTrackedObject = false;
    platform::Ref<platform::SceneObject> _trackedObject; // followed when overriding
    bool _useLocalRotation = false;
    glm::vec3 _rotationOffset{0.0f}; // Euler degrees, applied after the tracked rotation

protected:
    void OnCreated() override;
    // Late: after the frame's tweens have turned the element.
    void LateUpdate() override;

private:
    glm::quat TrackedRotation() const;

    platform::Ref<platform::Shadow> _shadow;
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 _cachedEffectDistance{0.0f};
};

} // namespace Sendrik::UI::Utils
