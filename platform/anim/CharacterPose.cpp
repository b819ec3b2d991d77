#include "anim/CharacterPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "time/Time.h"

namespace platform {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;

// Arms swing less than legs when walking.
constexpr float kArmSwingShare = 0.8f;
constexpr float kWalkLean = 4.0f;          // degrees forward at full walk
constexpr float kClapForward = 70.0f;      // degrees
constexpr float kClapInward = 14.0f;       // degrees, mid clap
constexpr float kClapSpread = 9.0f;        // degrees either side of mid clap
constexpr float kClapsPerSecond = 3.0f;
constexpr float kWorkForward = 50.0f;      // degrees
constexpr float kWorkSpread = 25.0f;       // degrees either side
constexpr float kWorkStrokesPerSecond = 2.5f;
constexpr float kWorkNod = 15.0f;          // degrees the head looks down
constexpr float kSitLegs = 90.0f;          // degrees: legs straight forward
constexpr float kHappyHopsPerSecond = 2.0f;
constexpr float kMovingBob = 0.06f;        // metres
constexpr float kMovingStepsPerSecond = 3.0f;
constexpr float kMovingRock = 6.0f;        // degrees
constexpr float kJumpsPerSecond = 1.5f;

// The animator parameters read every frame, prepared once.
constexpr AnimatorParameterId kMoveStateParameter = Animator::ParameterId("MoveState");
constexpr AnimatorParameterId kCarryingParameter = Animator::ParameterId("Carrying");
constexpr AnimatorParameterId kInteractingParameter = Animator::ParameterId("Interacting");
constexpr AnimatorParameterId kHappyParameter = Animator::ParameterId("Happy");
constexpr AnimatorParameterId kClappingParameter = Animator::ParameterId("Clapping");
constexpr AnimatorParameterId kSittingParameter = Animator::ParameterId("Sitting");
constexpr AnimatorParameterId kMovingParameter = Animator::ParameterId("Moving");
constexpr AnimatorParameterId kJumpingParameter = Animator::ParameterId("Jumping");
constexpr AnimatorParameterId kAnimOffsetParameter = Animator::ParameterId("AnimOffset");

// The fractional part of a cycle count (time kept in double: game time grows large).
float Cycle(double cycles)
{
    return static_cast<float>(cycles - std::floor(cycles));
}

// A hop of `height`: up and down once per cycle, landing sharply.
float Hop(double cycles, float height)
{
    return height * std::fabs(std::sin(kPi * Cycle(cycles)));
}

float Mix(float a, float b, float weight)
{
    return a + (b - a) * weight;
}

// Steps `value` towards `target` by at most `step`.
float Towards(float value, float target, float step)
{
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

// A limb hanging along -y swung forward (its end towards +z) by `forward` degrees, then turned
// about the vertical by `inward` degrees (positive turns it towards +x).
glm::quat LimbRotation(float forward, float inward)
{
    const glm::quat swing = glm::angleAxis(glm::radians(-forward), glm::vec3(1.0f, 0.0f, 0.0f));
    if (inward == 0.0f) return swing;
    return glm::angleAxis(glm::radians(inward), glm::vec3(0.0f, 1.0f, 0.0f)) * swing;
}

// A part standing up along +y tipped forward (its top towards +z) by `forward` degrees.
glm::quat LeanRotation(float forward)
{
    return glm::angleAxis(glm::radians(forward), glm::vec3(1.0f, 0.0f, 0.0f));
}

} // namespace

void CharacterPose::OnFirstFrame()
{
    FindParts();
}

void CharacterPose::FindParts()
{
    SceneObject* root = figure.Get();
    if (!root) root = &Owner();
    SceneObject* body = root->FindChild("Body");
    const std::array<SceneObject*, kPartCount> found{
        body,
        body ? body->FindChild("Head") : nullptr,
        root->FindChild("LeftArm"),
        root->FindChild("RightArm"),
        root->FindChild("LeftLeg"),
        root->FindChild("RightLeg"),
    };
    for (int i = 0; i < kPartCount; ++i) {
        _parts[i].object = found[i];
        if (found[i]) _parts[i].rest = found[i]->LocalRotation();
    }
    _lifted.clear();
    for (SceneObject* child : root->Children()) _lifted.push_back({child, child->LocalPosition()});
}

Animator* CharacterPose::FindAnimator()
{
    if (Animator* configured = animator.Get()) return configured;
    Animator* found = Owner().GetComponentInParent<Animator>();
    if (!found) found = Owner().GetComponentInChildren<Animator>();
    // Kept once found; looked for again each frame until one is there.
    if (found) animator = found;
    return found;
}

CharacterPose::Weights CharacterPose::TargetWeights(const Animator* source) const
{
    Weights target;
    if (!source) return target;
    const float move = source->GetFloat(kMoveStateParameter);
    // Not-a-number reads as standing.
    target.move = move > 0.0f ? std::min(move, 1.0f) : 0.0f;
    target.carry = source->GetBool(kCarryingParameter) ? 1.0f : 0.0f;
    target.interact = source->GetBool(kInteractingParameter) ? 1.0f : 0.0f;
    target.happy = source->GetBool(kHappyParameter) ? 1.0f : 0.0f;
    target.clap = source->GetBool(kClappingParameter) ? 1.0f : 0.0f;
    target.sit = source->GetBool(kSittingParameter) ? 1.0f : 0.0f;
    target.moving = source->GetBool(kMovingParameter) ? 1.0f : 0.0f;
    target.jump = source->GetBool(kJumpingParameter) ? 1.0f : 0.0f;
    return target;
}

void CharacterPose::Approach(const Weights& target, float deltaTime)
{
    if (!_posed || !(transitionTime > 0.0f)) {
        _weights = target;
        return;
    }
    const float step = deltaTime / transitionTime;
    _weights.move = Towards(_weights.move, target.move, step);
    _weights.carry = Towards(_weights.carry, target.carry, step);
    _weights.interact = Towards(_weights.interact, target.interact, step);
    _weights.happy = Towards(_weights.happy, target.happy, step);
    _weights.clap = Towards(_weights.clap, target.clap, step);
    _weights.sit = Towards(_weights.sit, target.sit, step);
    _weights.moving = Towards(_weights.moving, target.moving, step);
    _weights.jump = Towards(_weights.jump, target.jump, step);
}

CharacterPose::Posture CharacterPose::Compose(double seconds, float animOffset) const
{
    const Weights& w = _weights;
    const double offset = animOffset;
    Posture p;

    // Walk: legs in opposition, each arm against its leg.
    const float stride = kTau * Cycle(_walkPhase + offset);
    const float legSwing = walkSwing * w.move * std::sin(stride);
    p.leftLeg = legSwing;
    p.rightLeg = -legSwing;
    p.leftArm = -kArmSwingShare * legSwing;
    p.rightArm = kArmSwingShare * legSwing;
    p.lift = walkBob * w.move * std::fabs(std::cos(stride));
    p.bodyLean = kWalkLean * w.move;

    // Arms: carrying, then clapping, then working override what is under them.
    p.leftArm = Mix(p.leftArm, carryAngle, w.carry);
    p.rightArm = Mix(p.rightArm, carryAngle, w.carry);

    const float clap = kClapInward + kClapSpread * std::cos(kTau * Cycle(seconds * kClapsPerSecond + offset));
    p.leftArm = Mix(p.leftArm, kClapForward, w.clap);
    p.rightArm = Mix(p.rightArm, kClapForward, w.clap);
    p.leftArmIn = Mix(p.leftArmIn, clap, w.clap);
    p.rightArmIn = Mix(p.rightArmIn, -clap, w.clap);

    const float stroke = kWorkSpread * std::sin(kTau * Cycle(seconds * kWorkStrokesPerSecond + offset));
    p.leftArm = Mix(p.leftArm, kWorkForward + stroke, w.interact);
    p.rightArm = Mix(p.rightArm, kWorkForward - stroke, w.interact);
    p.leftArmIn = Mix(p.leftArmIn, 0.0f, w.interact);
    p.rightArmIn = Mix(p.rightArmIn, 0.0f, w.interact);
    p.headNod = kWorkNod * w.interact;

    // Sitting: legs forward, the figure lowered.
    p.leftLeg = Mix(p.leftLeg, kSitLegs, w.sit);
    p.rightLeg = Mix(p.rightLeg, kSitLegs, w.sit);
    p.lift -= sitDrop * w.sit;

    // Hops and the animals' walk.
    p.lift += w.happy * Hop(seconds * kHappyHopsPerSecond + offset, hopHeight);
    p.lift += w.moving * Hop(seconds * kMovingStepsPerSecond + offset, kMovingBob);
    p.bodyLean += w.moving * kMovingRock * std::sin(kTau * Cycle(seconds * kMovingStepsPerSecond * 0.5 + offset));
    p.lift += w.jump * Hop(seconds * kJumpsPerSecond + offset, jumpHeight);
    return p;
}

void CharacterPose::Apply(const Posture& p)
{
    const std::array<glm::quat, kPartCount> animated{
        LeanRotation(p.bodyLean),
        LeanRotation(p.headNod),
        LimbRotation(p.leftArm, p.leftArmIn),
        LimbRotation(p.rightArm, p.rightArmIn),
        LimbRotation(p.leftLeg, 0.0f),
        LimbRotation(p.rightLeg, 0.0f),
    };
    for (int i = 0; i < kPartCount; ++i) {
        if (SceneObject* part = _parts[i].object.Get()) part->SetLocalRotation(_parts[i].rest * animated[i]);
    }
    for (const Lifted& lifted : _lifted) {
        if (SceneObject* child = lifted.object.Get()) child->SetLocalPosition(lifted.rest + glm::vec3(0.0f, p.lift, 0.0f));
    }
}

void CharacterPose::RestoreRest()
{
    for (const Part& part : _parts) {
        if (SceneObject* object = part.object.Get()) object->SetLocalRotation(part.rest);
    }
    for (const Lifted& lifted : _lifted) {
        if (SceneObject* child = lifted.object.Get()) child->SetLocalPosition(lifted.rest);
    }
}

void CharacterPose::LateUpdate()
{
    const Time& time = GetWorld().GetTime();
    const float deltaTime = time.DeltaTime();
    const Animator* source = FindAnimator();

    Approach(TargetWeights(source), deltaTime);
    if (_weights.move > 0.0f) {
        // The pace grows with MoveState but never crawls, so a light push still looks like walking.
        const double pace = walkCyclesPerSecond * (0.5 + 0.5 * _weights.move);
        _walkPhase = _walkPhase + deltaTime * pace;
        _walkPhase -= std::floor(_walkPhase);
    }
    const float animOffset = source ? source->GetFloat(kAnimOffsetParameter) : 0.0f;
    Apply(Compose(time.GameTime(), std::isfinite(animOffset) ? animOffset : 0.0f));
    _posed = true;
}

void CharacterPose::OnBecameDisabled()
{
    // A switched-off pose leaves the figure standing, not frozen mid-stride.
    RestoreRest();
    _posed = false;
}

} // namespace platform
