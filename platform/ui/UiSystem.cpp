/*
 * Turns one pointer state per frame into UI events by hit testing the enabled canvases.
 * ProcessPointer runs Press, Follow and Release in that order; Press picks the click and drag
 * receivers, and the later stages deliver to those through Ref handles. A hit test walks each
 * canvas tree from its root, gathers the matching graphics and sorts them topmost first. A
 * receiver is found by climbing from the topmost object to the nearest ancestor with a matching
 * handler.
 */
#include "ui/UiSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <tuple>

#include "core/SceneObject.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"

namespace platform {

namespace {

// One graphic under the point, with the keys that rank it: sort order, then canvas, then place
// within the canvas.
struct Hit {
    Graphic* graphic;
    int sortOrder;
    size_t canvasIndex;
    size_t drawIndex;
};

// Walks a canvas's tree in drawing order, collecting the targets under the point.
class HitCollector {
public:
    HitCollector(glm::vec2 point, int sortOrder, size_t canvasIndex, std::vector<Hit>& hits)
        : _point(point), _sortOrder(sortOrder), _canvasIndex(canvasIndex), _hits(hits) {}

    void Visit(const SceneObject& object, const UiSpace& space, bool isRoot)
    {
        // Returning here prunes the whole subtree, so no child of an inactive object is visited
        // either.
        if (!object.ActiveInHierarchy() || !OwnGroupsBlockRaycasts(object)) return;
        // A nested canvas is a root of its own, hit in its own sort order.
        if (!isRoot && object.GetComponent<Canvas>()) return;
        const RectTransform* rt = object.GetComponent<RectTransform>();
        // The root uses the canvas space as it is; others lay out within their parent's space. An
        // object without a RectTransform passes that space on unchanged and its own graphics are
        // skipped.
        const UiSpace own = rt && !isRoot ? rt->LayoutIn(space) : space;
        if (rt || isRoot) Collect(object, own);
        for (const SceneObject* child : object.Children()) Visit(*child, own, false);
    }

private:
    void Collect(const SceneObject& object, const UiSpace& space)
    {
        object.ForEachComponent<Graphic>([&](Graphic& graphic) {
            if (!graphic.raycastTarget || !graphic.IsActiveAndEnabled()) return;
            if (space.ContainsScreenPoint(_point)) _hits.push_back({&graphic, _sortOrder, _canvasIndex, _drawIndex});
            // Counts targets that miss the point too. Parents are collected before their children,
            // so a child gets the larger index and ranks above.
            ++_drawIndex;
        });
    }

    glm::vec2 _point;
    int _sortOrder;
    size_t _canvasIndex;
    size_t _drawIndex = 0;
    std::vector<Hit>& _hits;
};

// The first object, from `from` up, with an active and enabled component implementing Handler.
template <typename Handler>
SceneObject* FindReceiver(SceneObject* from)
{
    for (SceneObject* o = from; o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return o;
        }
    }
    return nullptr;
}

// Calls `call` on every active and enabled Handler of the receiver, in component order.
template <typename Handler, typename Call>
void Deliver(SceneObject* receiver, Call call)
{
    if (!receiver) return;
    // Collected first: a handler may add components to the receiver.
    std::vector<Component*> handlers;
    for (const auto& component : receiver->Components()) {
        if (dynamic_cast<Handler*>(component.get())) handlers.push_back(component.get());
    }
    for (Component* component : handlers) {
        // Checked again at the call, since an earlier handler may have disabled this one.
        if (component->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(component));
    }
}

} // namespace

void UiSystem::SetScreenSize(glm::vec2 pixels)
{
    _screenSize = glm::max(pixels, glm::vec2(1.0f));
}

std::vector<Graphic*> UiSystem::RaycastAll(glm::vec2 screenPoint) const
{
    std::vector<Hit> hits;
    for (size_t i = 0; i < _canvases.size(); ++i) {
        const Canvas& canvas = *_canvases[i];
        const SceneObject& root = canvas.Owner();
        if (!canvas.IsActiveAndEnabled()) continue;
        // Visit checks groups from the canvas root down, so those above a nested canvas have to be
        // checked here.
        if (root.Parent() && !BlocksRaycastsInHierarchy(*root.Parent())) continue;
        HitCollector(screenPoint, canvas.sortOrder, i, hits).Visit(root, canvas.Space(), true);
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Greater comes first: a canvas with sort order 5 beats one with 0, and on a tie the
        // larger canvas index wins, then the larger draw index.
        return std::tie(a.sortOrder, a.canvasIndex, a.drawIndex) > std::tie(b.sortOrder, b.canvasIndex, b.drawIndex);
    });
    std::vector<Graphic*> graphics;
    graphics.reserve(hits.size());
    for (const Hit& hit : hits) graphics.push_back(hit.graphic);
    return graphics;
}

bool UiSystem::IsPointerOverTarget() const
{
    return TopmostObject(_pointerPosition) != nullptr;
}

void UiSystem::ProcessPointer(const PointerState& pointer)
{
    _pointerPosition = pointer.position;
    _pressOverTarget = false;
    // A press and a move in one frame: the press lands where the pointer went down.
    if (pointer.down) Press(pointer.pressPosition);
    // Runs in the press frame too. A press at x 100 with the pointer already at 130 gives a delta
    // of 30, which with the default threshold of 10 begins a drag at once.
    if (_pressed) Follow(pointer.position);
    if (pointer.up && _pressed) Release(pointer.position);
}

void UiSystem::AddCanvas(Canvas& canvas)
{
    _canvases.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas)
{
    std::erase(_canvases, &canvas);
}

SceneObject* UiSystem::TopmostObject(glm::vec2 screenPoint) const
{
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : &hits.front()->Owner();
}

void UiSystem::Press(glm::vec2 position)
{
    SceneObject* hit = TopmostObject(position);
    _pressOverTarget = hit != nullptr;
    // Set even when nothing was hit; the gesture then runs its course without receivers.
    _pressed = true;
    _beyondThreshold = false;
    _dragging = false;
    _lastPosition = position;
    _data = PointerEventData{position, position, glm::vec2(0.0f), Ref<SceneObject>(hit), false};
    _clickReceiver = FindReceiver<IPointerClickHandler>(hit);
    _dragReceiver = FindReceiver<IDragHandler>(hit);
    Deliver<IPointerDownHandler>(FindReceiver<IPointerDownHandler>(hit), [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
}

void UiSystem::Follow(glm::vec2 position)
{
    _data.position = position;
    _data.delta = position - _lastPosition;
    _lastPosition = position;
    // Measured from the press, not from the last frame, so slow moves add up: 6 pixels away, then
    // 12, crosses a threshold of 10 on the second. The flag stays set until the next press, so
    // moving back doesn't bring the click back.
    if (!_beyondThreshold && glm::distance(position, _data.pressPosition) > _dragThreshold) {
        _beyondThreshold = true;
        // Begin and end drag go to the object chosen for IDragHandler; handlers for them on other
        // objects aren't called.
        if (SceneObject* receiver = _dragReceiver.Get()) {
            _dragging = true;
            _data.dragging = true;
            Deliver<IBeginDragHandler>(receiver, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        }
    }
    if (_dragging && _data.delta != glm::vec2(0.0f)) {
        Deliver<IDragHandler>(_dragReceiver.Get(), [&](IDragHandler& h) { h.OnDrag(_data); });
    }
}

void UiSystem::Release(glm::vec2 position)
{
    _data.position = position;
    if (!_beyondThreshold) {
        SceneObject* receiver = _clickReceiver.Get();
        // Searches again from the target now on top. Pressing one child of a button and releasing
        // over another still clicks, as both climb to the same receiver.
        if (receiver && FindReceiver<IPointerClickHandler>(TopmostObject(position)) == receiver) {
            Deliver<IPointerClickHandler>(receiver, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
        }
    }
    if (_dragging) {
        Deliver<IEndDragHandler>(_dragReceiver.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    }
    _pressed = false;
    _dragging = false;
    _clickReceiver.Reset();
    _dragReceiver.Reset();
}

} // namespace platform
