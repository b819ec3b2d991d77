#pragma once
// Draws the on-screen joystick: a translucent base where the press went down and a knob under
// the finger, over every other piece of UI.
//   FloatingJoystickView - puts a canvas and two images on its object when created, and each
//                          LateUpdate places them from the engine's joystick (Joystick.h)
//
// The images, children "JoystickBase" and "JoystickKnob", are never touch targets, so they
// never take a press away from the joystick or the UI below. Both are switched off while the
// joystick is hidden. The base is as wide as the knob's reach; the knob keeps its own size.

#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Object.h"
#include "ui/Graphic.h"

namespace platform {

class Canvas;
class Image;
class Input;
class RectTransform;

class FloatingJoystickView : public ComponentOf<FloatingJoystickView> {
public:
    static constexpr std::string_view kBaseName = "JoystickBase";
    static constexpr std::string_view kKnobName = "JoystickKnob";

    // --- Configuration (read when created) ---
    int sortOrder = 1000;                      // the canvas's: above the game's UI
    std::string sprite = "circle";             // both images
    Color baseColor{1.0f, 1.0f, 1.0f, 0.35f};
    Color knobColor{1.0f, 1.0f, 1.0f, 0.8f};
    float knobDiameter = 80.0f;                // canvas units

    // --- Parts (nullptr before it is created) ---
    Image* Base() const { return _base.image.Get(); }
    Image* Knob() const { return _knob.image.Get(); }

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    struct Part {
        Ref<Image> image;
        Ref<RectTransform> rect; // on the image's object: placed each frame
    };

    // The named child's image, made when missing (a copy of a created view brings its own).
    Part MakePart(std::string_view name, Color color, float diameter);

    Input* _input = nullptr; // its world's, taken when created; none without an engine
    Ref<Canvas> _canvas;     // on this object, made when created
    Part _base;
    Part _knob;
};

} // namespace platform
