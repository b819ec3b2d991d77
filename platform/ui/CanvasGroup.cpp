#include "ui/CanvasGroup.h"

#include "core/SceneObject.h"

namespace platform {

namespace {

// Calls visit on each enabled group of the object and its ancestors, nearest first.
template <typename F>
void ForEachGroup(const SceneObject& object, F&& visit)
{
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (group->Enabled()) visit(*group);
        }
    }
}

} // namespace

float EffectiveAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool IsInteractableInHierarchy(const SceneObject& object)
{
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool BlocksRaycastsInHierarchy(const SceneObject& object)
{
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

} // namespace platform
