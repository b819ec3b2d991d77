#pragma once
// Procedural animation of a figure from its Animator's parameters.
//   CharacterPose - each LateUpdate, poses the figure's parts for walking, carrying, working,
//                   cheering, clapping, sitting and hopping
//
// The figure. Its root has the children "Body" (with the child "Head"), "LeftArm", "RightArm",
// "LeftLeg" and "RightLeg"; a limb's local origin is at its joint and it hangs along -y, so a
// turn about its local x swings it forward or back. Parts are looked up once, on the first frame;
// missing ones are skipped (animals have other shapes). Each part's rotation is set to
// rest * animated every frame, from the rest rotation it had when looked up, so nothing drifts.
// Lifts (bobs, hops, sitting down) move every direct child the root had then by the same height,
// from its rest position; the root itself is never moved (gameplay moves it), so the figure
// should be the model's own root.
//
// The parameters read ("AnimOffset" shifts every cycle by that fraction, so a crowd is not in
// lockstep):
//   "MoveState"   float 0..1 - walk: legs swing in opposition, arms against their legs, a small
//                             bob; amplitude and pace grow with it
//   "Carrying"    bool       - both arms held forward, still
//   "Interacting" bool       - working: arms pump up and down quickly, the head looks down
//   "Happy"       bool       - little hops
//   "Clapping"    bool       - arms forward, hands clapping
//   "Sitting"     bool       - legs forward, the figure lowered
//   "Moving"      bool       - (animals) a bobbing, rocking walk
//   "Jumping"     bool       - (animals) high hops
// Each state fades in and out over transitionTime; the first pose takes the states as they are.
// Motion follows game time: the same frames give the same pose.

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace platform {

class Animator;
class SceneObject;

class CharacterPose : public ComponentOf<CharacterPose> {
public:
    // --- Configuration ---
    Ref<SceneObject> figure;           // the figure's root; none: this component's object
    Ref<Animator> animator;            // none: the first on this object or above, else below
    float transitionTime = 0.15f;      // seconds for a state to fade in or out; 0: at once
    float walkSwing = 35.0f;           // degrees each way a leg swings at MoveState 1
    float walkCyclesPerSecond = 1.6f;  // full strides (left and right) per second at MoveState 1
    float walkBob = 0.04f;             // metres the figure rises mid-stride at MoveState 1
    float carryAngle = 80.0f;          // degrees the arms are held forward while carrying
    float sitDrop = 0.4f;              // metres the figure is lowered to sit
    float hopHeight = 0.12f;           // metres of a happy hop
    float jumpHeight = 0.35f;          // metres of a jump

protected:
    void OnFirstFrame() override;
    void LateUpdate() override;
    void OnBecameDisabled() override;

private:
    enum PartIndex { kBody, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kPartCount };

    struct Part {
        Ref<SceneObject> object;
        glm::quat rest{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Lifted {
        Ref<SceneObject> object;
        glm::vec3 rest{0.0f};
    };
    // How much of each state shows, 0..1 (MoveState as its smoothed value).
    struct Weights {
        float move = 0.0f;
        float carry = 0.0f;
        float interact = 0.0f;
        float happy = 0.0f;
        float clap = 0.0f;
        float sit = 0.0f;
        float moving = 0.0f;
        float jump = 0.0f;
    };
    // A pose in the figure's terms: degrees forward (and inward, for arms), metres up.
    struct Posture {
        float leftLeg = 0.0f, rightLeg = 0.0f;
        float leftArm = 0.0f, rightArm = 0.0f;
        float leftArmIn = 0.0f, rightArmIn = 0.0f;
        float bodyLean = 0.0f, headNod = 0.0f;
        float lift = 0.0f;
    };

    void FindParts();
    Animator* FindAnimator();
    Weights TargetWeights(const Animator* source) const;
    void Approach(const Weights& target, float deltaTime);
    Posture Compose(double seconds, float animOffset) const;
    void Apply(const Posture& posture);
    void RestoreRest();

    std::array<Part, kPartCount> _parts{};
    std::vector<Lifted> _lifted;
    bool _posed = false;       // a pose was applied: weights are under way
    Weights _weights;
    double _walkPhase = 0.0;   // cycles, 0..1: advanced by the walking pace
};

} // namespace platform
