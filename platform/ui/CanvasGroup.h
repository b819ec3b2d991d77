#pragma once
// Settings shared by a whole UI subtree.
//   CanvasGroup                - alpha, interactable and blocksRaycasts for its object and
//                                everything below it
//   EffectiveAlpha...          - what the enabled groups on an object and its ancestors add up
//                                to: alphas multiply, the two flags AND down the tree
//   OwnGroupAlpha              - the alpha of the enabled groups on one object alone, for a walk
//                                down the tree that multiplies as it goes
//   OwnGroupsBlockRaycasts     - the same for blocksRaycasts, for the hit test's walk
//
// A group with blocksRaycasts false hides its subtree from hit tests (touches go to whatever
// lies below). A group with interactable false leaves hit tests alone but makes buttons and
// toggles ignore clicks. A disabled group has no effect.

#include "core/Component.h"

namespace platform {

class SceneObject;

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<CanvasGroup>& fields);

    // --- Configuration ---
    float alpha = 1.0f; // 0..1, multiplies the alpha of everything below
    bool interactable = true;
    bool blocksRaycasts = true;
};

float EffectiveAlpha(const SceneObject& object);
float OwnGroupAlpha(const SceneObject& object);
bool IsInteractableInHierarchy(const SceneObject& object);
bool BlocksRaycastsInHierarchy(const SceneObject& object);
bool OwnGroupsBlockRaycasts(const SceneObject& object);

} // namespace platform
