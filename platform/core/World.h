#pragma once
// The world: owns every scene object, runs the lifecycle and loads scenes.
//   SceneServices        - per-scene collaborators (a DI container) that prepare each object
//                          of the scene before its components are created
//   SceneBuild           - what a scene builder gets: the world, a slot for its services and
//                          one for the later parts of a build that takes a while
//   SceneLoadOperation   - a background load: progress, held activation, done
//   SceneLoadError       - an unknown scene, raised when the load starts
//   InstantiateOptions   - where a copy goes and what prepares it before it is created
//   World                - objects, templates, copies, destruction, scenes and frame phases;
//                          the engine's services for its components (EngineServices.h)
//
// Scenes. A scene is a builder registered by name. Loading one replaces every object that is not
// persistent: the builder runs with new objects held inactive, the scene's services prepare them,
// the old scene is unloaded (its objects destroyed at once), and then the new objects activate.
// A background load builds in the frame after it starts (progress 0, then 0.9) and activates at
// a later frame once activation is allowed (progress 1, done); while activation is held the
// progress stays at 0.9 and the load is never done. A builder that hands over later parts
// (SceneBuild::AddPart) has them run one a frame after that, in order, and the progress tells
// the share of the build done (the builder and each part count one) until it reaches 0.9; a
// load at once runs every part at once.
//
// Templates live in a store outside every scene: they are never active, never run and survive
// every load. A copy takes its template's own active flag.

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Component.h"
#include "core/ComponentRegistry.h"
#include "core/EngineServices.h"
#include "core/IdPool.h"
#include "core/LayerTable.h"
#include "core/SceneObject.h"
#include "routines/Routine.h"

namespace platform {

class Log;
class Time;

class SceneServices {
public:
    virtual ~SceneServices() = default;
    // Called for every root object of a newly built scene before it activates, copies made
    // during the build included (so a service that also prepares copies itself must not
    // prepare an object twice).
    virtual void PrepareObject(SceneObject& root) = 0;
};

class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SceneBuild {
    World& world;
    std::string sceneName;
    std::unique_ptr<SceneServices> services; // optional; kept while the scene is active
    std::vector<std::function<void()>> parts; // the build's later parts, in order

    // Hands over a later part of the build; what it makes is held with the scene as well.
    void AddPart(std::function<void()> part) { parts.push_back(std::move(part)); }
};

using SceneBuilder = std::function<void(SceneBuild&)>;

class SceneLoadOperation {
public:
    const std::string& SceneName() const { return _sceneName; }
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

private:
    friend class World;
    enum class Stage { Queued, Building, Built, Done };
    std::string _sceneName;
    Stage _stage = Stage::Queued;
    std::vector<std::function<void()>> _parts; // the builder's later parts
    size_t _partsDone = 0;
    int64_t _stageFrame = 0;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
    std::vector<ObjectId> _roots; // ids: a held root destroyed before activation is freed
    std::unique_ptr<SceneServices> _services;
};

struct InstantiateOptions {
    SceneObject* parent = nullptr;
    const glm::vec3* position = nullptr; // world position; the template's when null
    const glm::quat* rotation = nullptr; // world rotation; the template's when null
    // Runs on the finished copy before any of its components is created (injection).
    std::function<void(SceneObject&)> prepare;
};

class World {
public:
    // The engine makes its world with every service; a world made with none runs objects and
    // their lifecycle only.
    World(Time& time, Log& log, const EngineServices& services = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& GetTime() const { return _time; }
    Log& GetLog() const { return _log; }
    RoutineScheduler& Routines() { return _routines; }

    // --- The engine's services, for the components of this world ---
    // Each throws MissingServiceError naming the service when the world was made without it.
    Tweens& GetTweens() const { return Need(_services.tweens, "tweens"); }
    PhysicsWorld& GetPhysics() const { return Need(_services.physics, "physics"); }
    NavSystem& GetNav() const { return Need(_services.nav, "navigation"); }
    RenderSystem& GetRender() const { return Need(_services.render, "render"); }
    AudioSystem& GetAudio() const { return Need(_services.audio, "audio"); }
    Random& GetRandom() const { return Need(_services.random, "random"); }
    PrefsStore& Prefs() const { return Need(_services.prefs, "prefs"); }
    Input& GetInput() const { return Need(_services.input, "input"); }
    Haptics& GetHaptics() const { return Need(_services.haptics, "haptics"); }
    UiSystem& GetUi() const { return Need(_services.ui, "UI"); }
    Resources& GetResources() const { return Need(_services.resources, "resources"); }
    Application& App() const { return Need(_services.app, "application"); }
    // The services as given, each null when missing: for the engine's own components that also
    // work without an engine (a collider in a world without one joins no physics).
    const EngineServices& Services() const { return _services; }

    // --- Objects ---
    // A new active object; a root unless a parent is given (during a scene build, roots are held
    // with the scene until it activates).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // A new active root that is live at once, even while a scene builder runs (service objects).
    SceneObject* CreateRootNow(std::string name);
    // A new object in the template store (never active).
    SceneObject* CreateTemplate(std::string name);
    // Copies `original` with its children and components; references inside it point at the
    // copy's parts, references outside stay.
    SceneObject* Instantiate(const SceneObject& original, const InstantiateOptions& options = {});
    // Queued; carried out at the end of the frame.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // The root objects of the scene and the persistent ones, in creation order.
    const std::vector<SceneObject*>& Roots() const { return _roots; }
    const std::vector<SceneObject*>& Templates() const;
    // A name finds the first object of that name in hierarchy order; "a/b/c" walks from a root.
    // Inactive objects count.
    SceneObject* Find(std::string_view path) const;
    SceneObject* FindTemplate(std::string_view name) const;
    Object* Resolve(const ObjectId& id) const;
    size_t ObjectCount() const { return _objects.size(); }

    // --- Render layers by name (core/LayerTable.h): the engine's "Default" 0 and "UI" 5 and
    // the names the game adds; an unknown name is logged as an error and gives -1 ---
    LayerTable& Layers() { return _layers; }
    int LayerFromName(std::string_view name) const { return _layers.Find(name); }
    std::string_view LayerName(int layer) const { return _layers.NameOf(layer); }

    // --- Component types by name, with their described members (core/ComponentRegistry.h):
    // the engine registers its own, each layer above adds its types when it is set up ---
    ComponentRegistry& ComponentTypes() { return _componentTypes; }
    const ComponentRegistry& ComponentTypes() const { return _componentTypes; }

    // --- Scenes ---
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // The registered scenes' names, sorted.
    std::vector<std::string> SceneNames() const;
    // Loads at once. Throws SceneLoadError for an unknown name.
    void LoadScene(const std::string& name);
    // Starts a background load. Throws SceneLoadError for an unknown name.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return _activeScene; }
    // The background load in progress (the oldest when several wait); nullptr when none.
    const SceneLoadOperation* CurrentLoad() const { return _loads.empty() ? nullptr : _loads.front().get(); }
    // Runs right before a loaded scene replaces the current one (the prefs commit).
    void SetBeforeSceneChange(std::function<void()> hook) { _beforeSceneChange = std::move(hook); }

    // --- Frame phases, in the order the engine calls them (engine/FramePhases.h) ---
    void ProgressSceneLoads();
    void RunFirstFrameCalls();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines() { _routines.Tick(); }
    void RunLateUpdate();
    void FlushDestroyed();
    // How many components each of those phases walks: only those whose type overrides its hook
    // (a type's first components until a frame has shown that it lacks the hook).
    size_t FixedUpdateWalk() const { return _fixedUpdates.size(); }
    size_t UpdateWalk() const { return _updates.size(); }
    size_t LateUpdateWalk() const { return _lateUpdates.size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend Object* detail::ResolveObject(const ObjectId& id);

    // The live world that issued `id` (an id names its world); nullptr once that world is gone.
    // References resolve through it, so each resolves in its own world whatever else lives.
    static World* Issuing(const ObjectId& id);

    template <typename Service>
    static Service& Need(Service* service, const char* name)
    {
        if (!service) ThrowMissingService(name);
        return *service;
    }
    [[noreturn]] static void ThrowMissingService(const char* name);

    // Calls the hook of every started, active and enabled component of the phase's list, in
    // update order.
    template <void (Component::*Hook)(), Component::FrameHook Bit>
    void RunPhase(std::vector<Component*>& list);
    // After a component's call reached Component's empty hook: its type lacks that hook.
    void NoteHookLacked(const Component& component, Component::FrameHook bit);
    SceneObject* NewObject(std::string name);
    void Register(Object& object);
    void Release(Object& object);
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    // Moves the object under `parent` (a root for nullptr) without lifecycle calls.
    void Reparent(SceneObject& object, SceneObject* parent);
    // Brings active-in-hierarchy up to date below `object` and runs the lifecycle calls due.
    void UpdateActivity(SceneObject& object);
    void AttachComponent(SceneObject& object, std::unique_ptr<Component> component);

    // Lifecycle steps.
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void CreateComponent(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RefreshActiveInHierarchy(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed);
    SceneObject* NewHolder(std::string name);
    ObjectId ReserveId();
    void BindId(Object& object, const ObjectId& id);

    // Runs the builder, keeping its later parts with the operation.
    void BuildScene(SceneLoadOperation& operation);
    // Runs one step of a build (the builder or a part), holding what it makes with the scene.
    void RunBuildStep(SceneLoadOperation& operation, const std::function<void()>& step);
    void ActivateScene(SceneLoadOperation& operation);
    const SceneBuilder& BuilderFor(const std::string& name) const;

    Time& _time;
    Log& _log;
    EngineServices _services;
    uint32_t _serial;
    RoutineScheduler _routines;

    IdPool _ids;                         // the slots of object ids
    std::vector<Object*> _objectInSlot;  // by slot index; null while reserved and not yet bound
    std::vector<std::unique_ptr<SceneObject>> _objects; // every live object, unordered
    std::vector<SceneObject*> _roots;
    SceneObject* _templateStore = nullptr; // inactive holder of templates
    SceneObject* _holding = nullptr;       // inactive holder of objects not yet activated

    // Per frame hook, in update order: the components whose type may override it (every one
    // not yet seen to lack it).
    std::vector<Component*> _fixedUpdates;
    std::vector<Component*> _updates;
    std::vector<Component*> _lateUpdates;
    std::unordered_map<std::type_index, uint8_t> _hooksLackedByType; // FrameHook bits
    bool _hooksDropped = false; // a phase list holds components that lack its hook
    std::vector<Component*> _startQueue;
    std::vector<Object*> _destroyQueue;
    std::vector<std::unique_ptr<SceneObject>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
    bool _componentsDied = false;

    std::unordered_map<std::string, SceneBuilder> _scenes;
    std::deque<std::shared_ptr<SceneLoadOperation>> _loads;
    std::vector<ObjectId>* _buildTarget = nullptr; // roots made while a builder runs
    std::string _activeScene;
    std::unique_ptr<SceneServices> _sceneServices;
    std::function<void()> _beforeSceneChange;
    LayerTable _layers{_log};
    ComponentRegistry _componentTypes;
};

} // namespace platform
