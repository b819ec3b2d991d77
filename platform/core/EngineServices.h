#pragma once
// The engine's services as a world hands them to its components.
//   EngineServices      - one pointer per service: the engine fills every one when it makes its
//                         world; a world made without an engine (unit tests) has none
//   MissingServiceError - a component asked its world for a service the world was not given
//
// Components reach the services through their world (World::GetTweens() and the like), which
// raises MissingServiceError naming the service instead of handing out a null one. Only
// declarations of the services' classes here: core does not depend on the pieces above it.

#include <stdexcept>

namespace platform {

class Application;
class AudioSystem;
class Haptics;
class Input;
class NavSystem;
class PhysicsWorld;
class PrefsStore;
class Random;
class RenderSystem;
class Resources;
class Tweens;
class UiSystem;

struct EngineServices {
    Tweens* tweens = nullptr;
    PhysicsWorld* physics = nullptr;
    NavSystem* nav = nullptr;
    RenderSystem* render = nullptr;
    AudioSystem* audio = nullptr;
    Random* random = nullptr;
    PrefsStore* prefs = nullptr;
    Input* input = nullptr;
    Haptics* haptics = nullptr;
    UiSystem* ui = nullptr;
    Resources* resources = nullptr;
    Application* app = nullptr;
};

class MissingServiceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace platform
