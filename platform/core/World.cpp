/*
 * Keeps every object and component reachable by an id made of world serial, slot and generation,
 * and drives their lifecycle from flags that are set before each call goes out. A new object is
 * linked under a parent, among the roots or under the inactive holding object; UpdateActivity then
 * makes the calls due, and enabling queues a component for RunFirstFrameCalls, before which the
 * phase functions pass it over. Destruction makes its calls at once but parks the memory until
 * FlushDestroyed has cleared the raw pointers out of the phase lists. Scene builds fill the
 * holding object, and ActivateScene swaps its contents in for the old roots.
 */
#include "core/World.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/CopyScope.h"
#include "log/Log.h"
#include "time/Time.h"

namespace platform {

namespace {
// Counts up and is never handed back: the first world gets 1, the next 2, even if the first is
// gone by then. An id left over from a destroyed world therefore matches no later one.
uint32_t s_lastSerial = 0;
// Every live world, by which ids resolve: usually one, two while a test runs a second engine.
std::vector<World*> s_live;
} // namespace

World::World(Time& time, Log& log, const EngineServices& services)
    : _time(time), _log(log), _services(services), _serial(++s_lastSerial), _routines(time, log)
{
    s_live.push_back(this);
    // Holders are linked neither to a parent nor into _roots, so Roots and Find don't reach them
    // or what hangs below them.
    _templateStore = NewHolder("Templates");
    _holding = NewHolder("Holding");
}

World::~World()
{
    // Everything goes, persistent objects and templates too, with the usual calls.
    while (!_roots.empty()) DestroyNow(*_roots.back());
    // The holders go last and through DestroyNow directly, since Destroy refuses them.
    DestroyNow(*_holding);
    DestroyNow(*_templateStore);
    _routines.StopAll();
    _deadComponents.clear();
    _deadObjects.clear();
    _objects.clear();
    // Taken off the live list only now, so ids of this world still resolve during the destruction
    // calls above.
    std::erase(s_live, this);
}

World* World::Issuing(const ObjectId& id)
{
    for (World* world : s_live) {
        if (world->_serial == id.world) return world;
    }
    return nullptr;
}

// Here, beside Issuing and Resolve, so that the look-up every weak reference makes (tweens check
// their targets' before every advance) compiles into one call.
Object* detail::ResolveObject(const ObjectId& id)
{
    if (id.IsNone()) return nullptr;
    World* world = World::Issuing(id);
    return world ? world->Resolve(id) : nullptr;
}

void World::ThrowMissingService(const char* name)
{
    throw MissingServiceError(fmt::format("This world has no {} service: it was made without an engine, and a component "
                                          "in it asked for one.",
                                          name));
}

// --- Identity --------------------------------------------------------------------------------

ObjectId World::ReserveId()
{
    const IdHandle handle = _ids.Acquire();
    // The pool's index equals the table's size when the slot is new, and the table grows by one. A
    // reused index finds its entry already there, set to null by Release.
    if (handle.index == _objectInSlot.size()) _objectInSlot.push_back(nullptr);
    return ObjectId{_serial, handle.index, handle.generation};
}

void World::BindId(Object& object, const ObjectId& id)
{
    // Kept apart from ReserveId because Instantiate hands out ids before the components exist;
    // until this runs, Resolve gives nullptr for such an id.
    _objectInSlot[id.index] = &object;
    object._id = id;
}

void World::Register(Object& object)
{
    BindId(object, ReserveId());
}

void World::Release(Object& object)
{
    const ObjectId id = object._id;
    // A second release, or an id from another world, stops here, so it can't clear a slot that has
    // since gone to another object.
    if (id.world != _serial || !_ids.Release({id.index, id.generation})) return;
    _objectInSlot[id.index] = nullptr; // every reference to it now reads as absent
}

Object* World::Resolve(const ObjectId& id) const
{
    // The generation check keeps an old id from finding whatever now occupies its reused slot.
    if (id.world != _serial || !_ids.IsLive({id.index, id.generation})) return nullptr;
    return _objectInSlot[id.index];
}

// --- Objects ---------------------------------------------------------------------------------

SceneObject* World::NewObject(std::string name)
{
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject* raw = object.get();
    // Must always equal the object's position in _objects: DestroyNow uses it to remove the object
    // without a search.
    raw->_storeIndex = _objects.size();
    _objects.push_back(std::move(object));
    Register(*raw);
    return raw;
}

SceneObject* World::NewHolder(std::string name)
{
    SceneObject* holder = NewObject(std::move(name));
    holder->_activeSelf = false;
    holder->_isHolder = true;
    return holder;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent)
{
    SceneObject* object = NewObject(std::move(name));
    // A destroyed parent counts as none given, so the object becomes a root or is held with the
    // build.
    if (parent && !parent->_destroyed) {
        Reparent(*object, parent);
    } else if (_buildTarget) {
        // Under the inactive holder the UpdateActivity below finds nothing to switch on. The id
        // noted here is how ActivateScene finds the object again.
        Reparent(*object, _holding);
        _buildTarget->push_back(object->Id());
    } else {
        Reparent(*object, nullptr);
    }
    UpdateActivity(*object);
    return object;
}

SceneObject* World::CreateRootNow(std::string name)
{
    SceneObject* object = NewObject(std::move(name));
    Reparent(*object, nullptr);
    UpdateActivity(*object);
    return object;
}

SceneObject* World::CreateTemplate(std::string name)
{
    SceneObject* object = NewObject(std::move(name));
    Reparent(*object, _templateStore);
    return object;
}

const std::vector<SceneObject*>& World::Templates() const
{
    return _templateStore->_children;
}

void World::AddRoot(SceneObject& object)
{
    _roots.push_back(&object);
}

void World::RemoveRoot(SceneObject& object)
{
    std::erase(_roots, &object);
}

void World::Reparent(SceneObject& object, SceneObject* parent)
{
    // A new object has no parent and isn't a root yet; RemoveRoot then simply erases nothing. The
    // object is appended at its new place, so moving it under the parent it already has makes it
    // the last child.
    if (object._parent) std::erase(object._parent->_children, &object);
    else RemoveRoot(object);
    object._parent = parent;
    object.MarkWorldStale(); // its world matrix now follows another parent
    if (parent) parent->_children.push_back(&object);
    else AddRoot(object);
}

SceneObject* World::Instantiate(const SceneObject& original, const InstantiateOptions& options)
{
    // 1. The copy's objects, in hierarchy order, each with its original's own settings.
    std::vector<const SceneObject*> sources;
    // Parents have to come before their children in this list, because each copy looks up its
    // parent's copy in the loop below.
    original.VisitSubtree(true, [&](const SceneObject& o) {
        sources.push_back(&o);
        return true;
    });
    std::unordered_map<uint64_t, ObjectId> remap;
    std::unordered_map<const SceneObject*, SceneObject*> copies;
    for (const SceneObject* source : sources) {
        SceneObject* copy = NewObject(source->_name);
        copy->_activeSelf = source->_activeSelf;
        copy->_layer = source->_layer;
        copy->_localPosition = source->_localPosition;
        copy->_localRotation = source->_localRotation;
        copy->_localScale = source->_localScale;
        // The copy's root starts under the inactive holder, so components attached further down
        // are not created until the whole copy is complete and prepared.
        Reparent(*copy, source == &original ? _holding : copies.at(source->_parent));
        copies[source] = copy;
        remap[source->Id().Key()] = copy->Id();
    }
    // 2. Ids for the copied components first, so references between them can be re-pointed.
    std::vector<std::pair<const Component*, ObjectId>> components;
    for (const SceneObject* source : sources) {
        for (const auto& c : source->_components) {
            if (c->_destroyed) continue;
            const ObjectId id = ReserveId();
            remap[c->Id().Key()] = id;
            components.emplace_back(c.get(), id);
        }
    }
    {
        // Every id must be in the map before the first clone: a component may refer to one that is
        // cloned after it.
        CopyScope scope(remap);
        for (const auto& [source, id] : components) {
            std::unique_ptr<Component> copy = source->CloneComponent();
            const Component& copied = *copy;
            const Component& original = *source;
            if (typeid(copied) != typeid(original)) {
                // A class below a concrete component must derive through ComponentOf itself.
                _log.Error(fmt::format("'{}': {} was copied as {}; derive it through ComponentOf.", source->Owner().Path(),
                                       DemangledName(typeid(original)), DemangledName(typeid(copied))));
            }
            // Bound before attaching, since AttachComponent registers a component without an id. A
            // fresh id there would leave the re-pointed references aimed at a slot that stays
            // empty.
            BindId(*copy, id);
            AttachComponent(*copies.at(&source->Owner()), std::move(copy));
        }
    }
    // 3. Prepared (injected) while still held, then placed and activated.
    SceneObject* root = copies.at(&original);
    if (options.prepare) {
        try {
            options.prepare(*root);
        } catch (...) {
            DestroyNow(*root); // never half-made: nothing of a copy that failed to prepare stays
            throw;
        }
    }
    // A live parent wins over a running build: such a copy is not noted as a root of the scene,
    // but shares the fate of its parent.
    if (options.parent && !options.parent->_destroyed) {
        Reparent(*root, options.parent);
    } else if (_buildTarget) {
        _buildTarget->push_back(root->Id());
    } else {
        Reparent(*root, nullptr);
    }
    // These are world values, so they are applied once the final parent is known, and before
    // activation, so that OnCreated already sees them.
    if (options.position) root->SetPosition(*options.position);
    if (options.rotation) root->SetRotation(*options.rotation);
    // A copy still directly under the holder waits for ActivateScene to switch it on.
    if (root->_parent != _holding) UpdateActivity(*root);
    return root;
}

SceneObject* World::Find(std::string_view path) const
{
    auto findAnywhere = [&](std::string_view name) -> SceneObject* {
        SceneObject* found = nullptr;
        for (SceneObject* root : _roots) {
            root->VisitSubtree(true, [&](const SceneObject& o) {
                if (o._name == name) found = const_cast<SceneObject*>(&o);
                return found == nullptr;
            });
            if (found) return found;
        }
        return nullptr;
    };
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return findAnywhere(path);

    std::vector<std::string_view> names;
    // "a/b" gives "a" from start 0, then "b" from start 2. Empty pieces are kept: "a/" gives "a"
    // and an empty name, which must then match a child as any other name would.
    for (size_t start = 0;;) {
        const size_t end = path.find('/', start);
        names.push_back(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    auto walk = [&](SceneObject* from) -> SceneObject* {
        for (size_t i = 1; from && i < names.size(); ++i) from = from->FindChild(names[i]);
        return from;
    };
    // Several roots may share the first name, so a walk that fails below one goes on with the
    // next.
    for (SceneObject* root : _roots) {
        if (root->_name != names[0]) continue;
        if (SceneObject* found = walk(root)) return found;
    }
    return nullptr;
}

SceneObject* World::FindTemplate(std::string_view name) const
{
    return _templateStore->FindChild(name);
}

// --- Lifecycle -------------------------------------------------------------------------------

void World::AttachComponent(SceneObject& object, std::unique_ptr<Component> component)
{
    Component& c = *component;
    c._owner = &object;
    // Copies arrive with the id Instantiate reserved for them; only components made otherwise get
    // one here.
    if (c._id.IsNone()) Register(c);
    object._components.push_back(std::move(component));
    // Starts the component with what earlier ones of its exact type have shown, so it never enters
    // a phase list whose hook that type lacks.
    const auto known = _hooksLackedByType.find(typeid(c));
    if (known != _hooksLackedByType.end()) c._hooksLacked = known->second;
    if (!(c._hooksLacked & Component::kFixedUpdate)) _fixedUpdates.push_back(&c);
    if (!(c._hooksLacked & Component::kUpdate)) _updates.push_back(&c);
    if (!(c._hooksLacked & Component::kLateUpdate)) _lateUpdates.push_back(&c);
    // On an inactive object the component only waits in the list; UpdateActivity creates it when
    // the object first becomes active.
    if (!object._activeInHierarchy || object._destroyed) return;
    CreateComponent(c);
    // OnCreated may have switched the object off, disabled or destroyed the component, or already
    // led to its enabling, hence the fresh look at each flag.
    if (object._activeInHierarchy && c._enabled && !c._enabledCalled && !c._destroyed) EnableComponent(c);
}

void World::CreateComponent(Component& component)
{
    // Set before the call, so an activity update started from within OnCreated doesn't create the
    // component a second time.
    component._created = true;
    component.OnCreated();
}

void World::EnableComponent(Component& component)
{
    component._enabledCalled = true;
    // Switching a component off and on before its first frame leaves one queue entry, and a
    // started component never queues again.
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _startQueue.push_back(&component);
    }
    component.OnBecameEnabled();
}

void World::DisableComponent(Component& component)
{
    component._enabledCalled = false;
    component.OnBecameDisabled();
}

void World::RefreshActiveInHierarchy(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed)
{
    const bool active = object._activeSelf && parentActive && !object._destroyed;
    if (object._activeInHierarchy == active) return; // then nothing below changes either
    object._activeInHierarchy = active;
    changed.push_back(&object);
    for (SceneObject* child : object._children) RefreshActiveInHierarchy(*child, active, changed);
}

void World::UpdateActivity(SceneObject& object)
{
    const bool parentActive = object._parent ? object._parent->_activeInHierarchy : true;
    std::vector<SceneObject*> changed;
    // All flags change before the first call is made, so a hook that asks about any object of this
    // subtree sees its new state.
    RefreshActiveInHierarchy(object, parentActive, changed);
    // The calls may switch objects on or off again; each step re-checks the live state.
    for (SceneObject* o : changed) {
        if (o->_destroyed) continue;
        if (o->_activeInHierarchy) {
            // The size is read anew each round because hooks may add components. One added to an
            // active object has been created and enabled by AttachComponent already, and its flags
            // make this loop pass it by.
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component& c = *o->_components[i];
                if (c._destroyed) continue;
                if (!c._created) CreateComponent(c);
                if (!o->_activeInHierarchy) break;
                if (c._enabled && !c._enabledCalled && !c._destroyed) EnableComponent(c);
                if (!o->_activeInHierarchy) break;
            }
        } else {
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component& c = *o->_components[i];
                if (o->_activeInHierarchy) break;
                if (c._enabledCalled) DisableComponent(c);
                // After the disabled call, so routines that call started are stopped too.
                _routines.StopOwnedBy(c.Id().Key());
            }
        }
    }
}

void World::Destroy(SceneObject* object)
{
    // The queued flag keeps repeated requests in one frame down to one entry.
    if (!object || object->_destroyed || object->_destroyQueued || object->_isHolder) return;
    object->_destroyQueued = true;
    _destroyQueue.push_back(object);
}

void World::Destroy(Component* component)
{
    if (!component || component->_destroyed || component->_destroyQueued) return;
    component->_destroyQueued = true;
    _destroyQueue.push_back(component);
}

void World::DestroyNow(SceneObject& object)
{
    if (object._destroyed) return;
    std::vector<SceneObject*> subtree;
    object.VisitSubtree(true, [&](const SceneObject& o) {
        subtree.push_back(const_cast<SceneObject*>(&o));
        return true;
    });
    // Disabled calls first for the whole subtree, then destroyed calls.
    for (SceneObject* o : subtree) o->_destroyed = true;
    for (SceneObject* o : subtree) {
        if (!o->_activeInHierarchy) continue;
        o->_activeInHierarchy = false;
        for (size_t i = 0; i < o->_components.size(); ++i) {
            if (o->_components[i]->_enabledCalled) DisableComponent(*o->_components[i]);
        }
    }
    for (SceneObject* o : subtree) {
        // Components that a last call attached lengthen this list and are destroyed in the same
        // loop.
        for (size_t i = 0; i < o->_components.size(); ++i) DestroyComponentNow(*o->_components[i]);
    }
    // Only the top object is unlinked; those below keep their links to each other until their
    // memory goes.
    if (object._parent) std::erase(object._parent->_children, &object);
    else RemoveRoot(object);
    for (SceneObject* o : subtree) {
        Release(*o);
        const size_t index = o->_storeIndex;
        // Parked instead of freed, because a method of this very object may be running further up
        // the call stack.
        _deadObjects.push_back(std::move(_objects[index]));
        // The last object fills the gap: with five stored and index 1 leaving, the one at 4 moves
        // to 1 and takes 1 as its _storeIndex. When the leaving object is itself last, its slot is
        // already empty and must not be followed.
        if (index + 1 != _objects.size()) {
            _objects[index] = std::move(_objects.back());
            _objects[index]->_storeIndex = index;
        }
        _objects.pop_back();
    }
}

void World::DestroyComponentNow(Component& component)
{
    if (component._destroyed) return;
    if (component._enabledCalled) DisableComponent(component);
    _routines.StopOwnedBy(component.Id().Key());
    component._destroyed = true;
    if (component._created) component.OnDestroyed();
    _routines.StopOwnedBy(component.Id().Key()); // any started by its last call
    // Released after OnDestroyed, so references to the component still resolve during that call.
    Release(component);
    _componentsDied = true;
}

void World::FlushDestroyed()
{
    while (!_destroyQueue.empty()) {
        std::vector<Object*> queue;
        // Calls made while destroying may queue more; they land in the emptied member and are
        // handled by the next round of the outer loop, within the same flush.
        queue.swap(_destroyQueue);
        for (Object* item : queue) {
            if (auto* object = dynamic_cast<SceneObject*>(item)) {
                // An item that already went with its parent or its scene is still in memory, since
                // the dead lists are emptied only at the end, and DestroyNow returns at once for
                // it.
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(item)) {
                if (component->_destroyed) continue; // went with its object
                DestroyComponentNow(*component);
                auto& list = component->_owner->_components;
                const auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
                if (found != list.end()) {
                    _deadComponents.push_back(std::move(*found));
                    list.erase(found);
                }
            }
        }
    }
    // Has to come before the dead lists are cleared: the phase lists and the start queue hold
    // plain pointers to those components.
    if (_componentsDied || _hooksDropped) {
        auto drop = [](std::vector<Component*>& list, Component::FrameHook bit) {
            std::erase_if(list, [bit](const Component* c) { return c->_destroyed || (c->_hooksLacked & bit); });
        };
        drop(_fixedUpdates, Component::kFixedUpdate);
        drop(_updates, Component::kUpdate);
        drop(_lateUpdates, Component::kLateUpdate);
        std::erase_if(_startQueue, [](const Component* c) { return c->_destroyed; });
        _componentsDied = false;
        _hooksDropped = false;
    }
    _deadComponents.clear();
    _deadObjects.clear();
}

// --- Frame phases ----------------------------------------------------------------------------

void World::RunFirstFrameCalls()
{
    // Components enabled by these calls join the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component& c = *_startQueue[i];
        if (c._destroyed || !c._enabledCalled || c._started) continue;
        // Set first, so being disabled and enabled again inside OnFirstFrame doesn't queue the
        // component once more.
        c._started = true;
        c.OnFirstFrame();
    }
    for (Component* c : _startQueue) {
        if (!c->_destroyed && !c->_started) c->_startQueued = false; // queued again when enabled
    }
    _startQueue.clear();
}

template <void (Component::*Hook)(), Component::FrameHook Bit>
void World::RunPhase(std::vector<Component*>& list)
{
    // Components added during the phase wait for the next frame.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // The pointer is taken out of the list because the hook may add components and so move the
        // list's storage.
        Component* c = list[i];
        if (!c->_enabledCalled || !c->_started || (c->_hooksLacked & Bit)) continue;
        (c->*Hook)();
        // The bit appears during the call when it ended in the empty base hook. Components of the
        // type already listed each find out by their own first call; later ones learn it when
        // attached.
        if (c->_hooksLacked & Bit) NoteHookLacked(*c, Bit);
    }
}

void World::NoteHookLacked(const Component& component, Component::FrameHook bit)
{
    // Skipped, and left in the list until the end of the frame, where the list is compacted.
    _hooksLackedByType[typeid(component)] |= bit;
    _hooksDropped = true;
}

void World::RunFixedUpdate()
{
    RunPhase<&Component::FixedUpdate, Component::kFixedUpdate>(_fixedUpdates);
}

void World::RunUpdate()
{
    RunPhase<&Component::Update, Component::kUpdate>(_updates);
}

void World::RunLateUpdate()
{
    RunPhase<&Component::LateUpdate, Component::kLateUpdate>(_lateUpdates);
}

// --- Scenes ----------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder)
{
    // Registering a name again replaces its builder.
    _scenes[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const
{
    return _scenes.find(std::string(name)) != _scenes.end();
}

std::vector<std::string> World::SceneNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, builder] : _scenes) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

const SceneBuilder& World::BuilderFor(const std::string& name) const
{
    const auto found = _scenes.find(name);
    if (found == _scenes.end()) {
        throw SceneLoadError("Scene '" + name + "' couldn't be loaded because it is not registered.");
    }
    return found->second;
}

void World::LoadScene(const std::string& name)
{
    // Called for its exception alone: an unknown name fails before anything has changed.
    BuilderFor(name);
    SceneLoadOperation operation;
    operation._sceneName = name;
    BuildScene(operation);
    for (const std::function<void()>& part : operation._parts) RunBuildStep(operation, part);
    ActivateScene(operation);
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(const std::string& name)
{
    BuilderFor(name);
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->_sceneName = name;
    // Counts the starting frame as used, so the builder runs in the next one at the earliest.
    operation->_stageFrame = _time.FrameCount();
    _loads.push_back(operation);
    return operation;
}

void World::ProgressSceneLoads()
{
    if (_loads.empty()) return;
    // Only the oldest load advances. While its activation is held, those behind it wait as well.
    SceneLoadOperation& operation = *_loads.front();
    const int64_t frame = _time.FrameCount();
    if (frame <= operation._stageFrame) return; // every stage takes a frame of its own
    using Stage = SceneLoadOperation::Stage;
    if (operation._stage == Stage::Built) {
        if (!operation._allowActivation) return;
        // The queue may hold the last reference to the operation, which is still used after the
        // pop.
        auto keep = _loads.front();
        _loads.pop_front();
        ActivateScene(operation);
        return;
    }
    if (operation._stage == Stage::Queued) {
        BuildScene(operation);
        operation._stage = Stage::Building;
    } else {
        // The part counts as done even if it throws, so a failing part can't stall the load.
        RunBuildStep(operation, operation._parts[operation._partsDone++]);
    }
    operation._stageFrame = frame;
    // With two parts there are three steps: progress reads 0.3 after the builder, then 0.6, then
    // 0.9, which marks it built. Started in frame 10, these fall in frames 11, 12 and 13, and
    // activation in 14 at the earliest. Without parts the builder alone gives 0.9.
    const size_t steps = operation._parts.size() + 1; // the builder and its parts
    const size_t done = operation._partsDone + 1;
    operation._progress = 0.9f * static_cast<float>(done) / static_cast<float>(steps);
    if (done == steps) operation._stage = Stage::Built;
}

void World::BuildScene(SceneLoadOperation& operation)
{
    SceneBuild build{*this, operation._sceneName, nullptr, {}};
    RunBuildStep(operation, [&] { BuilderFor(operation._sceneName)(build); });
    // Reached also after a builder that threw a standard exception: services and parts it handed
    // over before then are kept.
    operation._services = std::move(build.services);
    operation._parts = std::move(build.parts);
}

void World::RunBuildStep(SceneLoadOperation& operation, const std::function<void()>& step)
{
    // The previous target is put back afterwards, so a scene loaded from inside a builder doesn't
    // take over the outer build's later objects.
    std::vector<ObjectId>* previous = std::exchange(_buildTarget, &operation._roots);
    try {
        step();
    } catch (const std::exception& e) {
        _log.Error("Scene '" + operation._sceneName + "' was built only in part: " + e.what());
    }
    _buildTarget = previous;
}

void World::ActivateScene(SceneLoadOperation& operation)
{
    if (_beforeSceneChange) _beforeSceneChange();
    // A copy, because DestroyNow takes each root out of _roots while this loop runs.
    const std::vector<SceneObject*> roots = _roots;
    for (SceneObject* root : roots) {
        if (!root->_persistent) DestroyNow(*root);
    }
    _activeScene = operation._sceneName;
    // Replaces the old scene's services only after its objects had their last calls, which may
    // still need them.
    _sceneServices = std::move(operation._services);

    std::vector<SceneObject*> arrived;
    for (const ObjectId& id : operation._roots) {
        auto* root = dynamic_cast<SceneObject*>(Resolve(id));
        // Skips roots destroyed while held, whose ids no longer resolve, and those since moved
        // under another parent, with which they arrive.
        if (!root || root->_destroyed || root->_parent != _holding) continue;
        Reparent(*root, nullptr);
        arrived.push_back(root);
    }
    // Every root is in place and prepared before the first one activates, so its components can
    // already find the others.
    if (_sceneServices) {
        for (SceneObject* root : arrived) _sceneServices->PrepareObject(*root);
    }
    for (SceneObject* root : arrived) {
        // Calls from a root activated earlier may have destroyed this one.
        if (!root->_destroyed) UpdateActivity(*root);
    }
    operation._roots.clear();
    operation._progress = 1.0f;
    // Reported only after the activation calls, so code running in them still sees the load as not
    // done.
    operation._done = true;
    operation._stage = SceneLoadOperation::Stage::Done;
}

} // namespace platform
