/*
 * The animator is looked up once, at creation; UpdateMoveState tests only the stored reference, so
 * an animator added below the character later is not picked up by this class.
 */
#include "game/player/CharacterAnimatorController.h"

#include "core/Fields.h"

#include "core/SceneObject.h"

namespace Game {

void CharacterAnimatorController::OnCreated()
{
    _animator = Owner().GetComponentInChildren<platform::Animator>();
}

void CharacterAnimatorController::UpdateMoveState(float moveSpeed)
{
    if (platform::Animator* animator = _animator.Get()) animator->SetFloat(kMoveState, moveSpeed);
}

void CharacterAnimatorController::DescribeFields(platform::FieldList<CharacterAnimatorController>& fields)
{
    fields.Property("_animator", [](const CharacterAnimatorController& c) { return c._animator; });
}

} // namespace Game
