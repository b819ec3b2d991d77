/*
 * Keeps a text panel filled with component members while it is shown. AddInspectorOverlay builds
 * the canvas, the card and its label, then hands the card and the label to the component. Toggle
 * flips the card together with the flag that Update checks first. Update picks an object through
 * the main camera, lets a pinned one win over the one under the pointer, and writes InspectorText
 * into the label. That text climbs from the object through its parents, AddObjectLines adding the
 * lines of each.
 */
#include "InspectorOverlay.h"

#include <vector>

#include "UiParts.h"
#include "core/Inspector.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/Picking.h"
#include "render/RenderSystem.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace app {

namespace {

using platform::SceneObject;

constexpr float kFontSize = 15.0f;   // canvas units: kMaxLines lines fit the 720 units of a canvas
constexpr float kPanelWidth = 640.0f; // canvas units, down the left edge
constexpr float kMargin = 8.0f;       // canvas units

// One object's lines: its path, then a line a component; its own object's Transform too,
// a parent's only when it has components of its own.
void AddObjectLines(const platform::ComponentRegistry& registry, const SceneObject& object, bool own, std::vector<std::string>& lines)
{
    // Reading 0 is taken to be the Transform: a parent with one reading adds nothing, a parent
    // with two adds its path and the second.
    const std::vector<platform::ComponentReading> readings = platform::InspectObject(registry, object);
    if (!own && readings.size() <= 1) return;
    lines.push_back(object.Path() + (object.ActiveInHierarchy() ? "" : " (inactive)"));
    for (size_t i = own ? 0 : 1; i < readings.size(); ++i) {
        std::string line = "  " + readings[i].typeName + ":";
        for (const platform::MemberReading& member : readings[i].members) line += " " + member.name + " = " + member.Text() + ";";
        lines.push_back(line);
    }
}

} // namespace

std::string InspectorText(const platform::ComponentRegistry& registry, const SceneObject& object, bool pinned)
{
    std::vector<std::string> lines;
    AddObjectLines(registry, object, true, lines);
    // There is a front line even without any readings, because the object's own path is added
    // unconditionally.
    if (pinned) lines.front() += " (pinned)";
    for (const SceneObject* parent = object.Parent(); parent; parent = parent->Parent()) {
        AddObjectLines(registry, *parent, false, lines);
    }
    const size_t limit = static_cast<size_t>(InspectorOverlay::kMaxLines);
    if (lines.size() > limit) {
        const size_t cut = lines.size() - (limit - 1);
        lines.resize(limit - 1);
        lines.push_back("... " + std::to_string(cut) + " more lines");
    }
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

void InspectorOverlay::Toggle()
{
    _shown = !_shown;
    if (SceneObject* shown = panel.Get()) shown->SetActive(_shown);
    // Only the shown object is forgotten. The pin stays, so the next showing starts with it again.
    if (!_shown) _showing = nullptr;
}

void InspectorOverlay::Update()
{
    // Hidden, it also ignores presses, so playing on doesn't change the pin.
    if (!_shown) return;
    platform::World& world = GetWorld();
    const platform::RenderSystem* render = world.Services().render;
    const platform::Input* input = world.Services().input;
    const platform::Camera* camera = platform::Camera::Main(world);
    SceneObject* under = nullptr;
    if (render && input && camera) under = platform::PickObject(*render, *camera, input->Pointer().position);
    if (input && input->Pointer().down) {
        // The press's own place: a press and a move can share a frame.
        _pinned = render && camera ? platform::PickObject(*render, *camera, input->Pointer().pressPosition) : nullptr;
    }
    // Read after the press was handled, so a click shows its new pin in the same frame.
    SceneObject* shown = _pinned.Get() ? _pinned.Get() : under;
    _showing = shown;
    if (platform::Text* label = text.Get()) {
        label->text = shown ? InspectorText(world.ComponentTypes(), *shown, _pinned.Get() != nullptr)
                            : "Nothing under the pointer.\nPoint at something; a click pins it. F3 hides this.";
    }
}

InspectorOverlay* AddInspectorOverlay(platform::Engine& engine)
{
    platform::World& world = engine.GetWorld();
    SceneObject* root = world.CreateRootNow("InspectorOverlay");
    root->MarkPersistent();
    root->AddComponent<platform::Canvas>()->sortOrder = 8000; // over the game, under the pause menu

    // Down the left edge, as tall as the screen less the margins, whatever its shape.
    platform::RectTransform* rect = world.CreateObject("Panel", root)->AddComponent<platform::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 1.0f};
    rect->pivot = {0.0f, 0.5f};
    rect->anchoredPosition = {kMargin, 0.0f};
    // The height is relative to the stretched anchors: 720 canvas units less 2 * 8 leave 704.
    rect->sizeDelta = {kPanelWidth, -2.0f * kMargin};
    SceneObject& card = rect->Owner();
    // Must agree with _shown, which starts false; the first Toggle then turns both on.
    card.SetActive(false);
    AddImage(card, {0.0f, 0.0f, 0.0f, 0.6f}, false);
    platform::Text* label = AddText(AddFill(world, "Members", card, 10.0f)->Owner(), "", kFontSize);
    label->alignment = platform::TextAlignment::UpperLeft;

    auto* overlay = root->AddComponent<InspectorOverlay>();
    overlay->panel = &card;
    overlay->text = label;
    return overlay;
}

} // namespace app
