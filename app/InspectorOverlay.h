#pragma once
// The window's inspector: the members of the object under the pointer, over the game.
//   InspectorOverlay    - shown or hidden (F3); each frame reads the members of the object under
//                         the pointer, or of the pinned one; a click pins the object it lands on
//                         (a click on nothing lets go)
//   AddInspectorOverlay - the persistent object that carries it, hidden
//   InspectorText       - what the panel says about an object
//
// The object is the one whose mesh the pointer is over (render/Picking.h). The panel lists its
// path and every component's members (core/Inspector.h), then those of its parents, so pointing
// at a part of a model shows the components of the character it belongs to. It takes no
// touches: a click still reaches the game below.

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace platform {
class ComponentRegistry;
class Engine;
class SceneObject;
class Text;
} // namespace platform

namespace app {

class InspectorOverlay : public platform::ComponentOf<InspectorOverlay> {
public:
    // At most this many lines of text; the rest is cut with a last line saying so.
    static constexpr int kMaxLines = 40;

    // --- Configuration ---
    platform::Ref<platform::SceneObject> panel; // everything it shows; off while hidden
    platform::Ref<platform::Text> text;         // the members

    // --- Operations ---
    bool IsShown() const { return _shown; }
    void Toggle();
    // The object a click pinned; nullptr when none.
    platform::SceneObject* Pinned() const { return _pinned.Get(); }
    // The object whose members the panel showed last frame; nullptr when none.
    platform::SceneObject* Showing() const { return _showing.Get(); }

protected:
    void Update() override;

private:
    bool _shown = false;
    platform::Ref<platform::SceneObject> _pinned;
    platform::Ref<platform::SceneObject> _showing;
};

InspectorOverlay* AddInspectorOverlay(platform::Engine& engine);

// "Path (pinned)" and, a line each, every component's members, then each parent's; at most
// kMaxLines lines.
std::string InspectorText(const platform::ComponentRegistry& registry, const platform::SceneObject& object, bool pinned);

} // namespace app
