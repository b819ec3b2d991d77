#include "ui/CanvasGroup.h"

#include "core/Fields.h"

#include "core/SceneObject.h"

namespace platform {

namespace {

// Calls visit on each enabled group on the object, in component order. These run per graphic
// per frame, so they walk the components in place.
template <typename F>
void ForEachGroupOn(const SceneObject& object, F&& visit)
{
    object.ForEachComponent<const CanvasGroup>([&](const CanvasGroup& group) {
        if (group.Enabled()) visit(group);
    });
}

// The same for the object and its ancestors, nearest first.
template <typename F>
void ForEachGroup(const SceneObject& object, F&& visit)
{
    for (const SceneObject* o = &object; o; o = o->Parent()) ForEachGroupOn(*o, visit);
}

} // namespace

float EffectiveAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

float OwnGroupAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    ForEachGroupOn(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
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

bool OwnGroupsBlockRaycasts(const SceneObject& object)
{
    bool blocks = true;
    ForEachGroupOn(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

void CanvasGroup::DescribeFields(FieldList<CanvasGroup>& fields)
{
    fields
        .Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

} // namespace platform
