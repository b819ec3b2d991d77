#include "di/Container.h"

#include <algorithm>

namespace platform {

// --- Instantiator ----------------------------------------------------------------------------

Instantiator::Instantiator(World& world, Container& container) : _world(world), _container(container) {}

SceneObject* Instantiator::Instantiate(const SceneObject& tmpl, const glm::vec3& position, const glm::quat& rotation,
                                       SceneObject* parent)
{
    // The options hold the addresses of this call's arguments, so they must not outlive it.
    InstantiateOptions options;
    options.parent = parent;
    options.position = &position;
    options.rotation = &rotation;
    // A throw while injecting destroys the copy (World::Instantiate).
    options.prepare = [this](SceneObject& copy) { _container.Inject(copy); };
    return _world.Instantiate(tmpl, options);
}

// Counts only live components ahead of this one: with A, a destroyed B and C, the place of C is 1.
size_t Instantiator::PlaceOf(const Component& component)
{
    if (component.IsDestroyed()) throw std::invalid_argument("A destroyed component can't be instantiated.");
    size_t place = 0;
    for (const auto& c : component.Owner().Components()) {
        if (c.get() == &component) return place;
        if (!c->IsDestroyed()) ++place;
    }
    throw std::invalid_argument("A component that is not on its object can't be instantiated.");
}

// Indexes the list directly, destroyed entries included, and gives null past the end.
Component* Instantiator::ComponentAt(const SceneObject& object, size_t place)
{
    const auto& components = object.Components();
    return place < components.size() ? components[place].get() : nullptr;
}

// --- Container -------------------------------------------------------------------------------

Container::Container(World& world) : _world(world), _instantiator(world, *this)
{
    // Both types are taken from the start, so binding either again throws in Add.
    BindInstance<Container>(this);
    BindInstance<Instantiator>(&_instantiator);
}

Container::Binding& Container::Add(std::type_index type, std::string typeName)
{
    if (_bindings.contains(type)) throw std::logic_error("Type '" + typeName + "' is already bound.");
    Binding& binding = _bindings[type];
    binding.typeName = std::move(typeName);
    return binding;
}

void* Container::ResolveType(std::type_index type, std::string_view typeName)
{
    const auto found = _bindings.find(type);
    if (found == _bindings.end()) throw MissingBindingError(std::string(typeName));
    Binding& binding = found->second;
    if (!binding.tmpl) return binding.instance;
    // A made instance whose object was destroyed is not handed out.
    if (binding.instance && _world.Resolve(binding.madeId)) return binding.instance;
    binding.instance = nullptr;
    return Make(binding);
}

void* Container::Make(Binding& binding)
{
    // If A needs B and B needs A, the second request for A reports 'A' -> 'B' -> 'A'.
    if (binding.making) {
        std::string chain;
        for (const std::string& name : _making) chain += "'" + name + "' -> ";
        throw CircularDependencyError("Circular dependency: making '" + binding.typeName + "' asks for it again (" +
                                      chain + "'" + binding.typeName + "').");
    }
    // Checked by id, because the stored pointer would dangle once the template is gone.
    if (!_world.Resolve(binding.tmplId)) {
        throw std::logic_error("The template bound for type '" + binding.typeName + "' was destroyed.");
    }
    binding.making = true;
    _making.push_back(binding.typeName);
    auto finish = [&] {
        // Makes a second call harmless: when a throw comes after prepare has finished, the catch
        // must not pop another binding's name.
        if (!binding.making) return;
        binding.making = false;
        _making.pop_back(); // makings nest, so this one is the last
    };

    InstantiateOptions options;
    options.prepare = [&](SceneObject& copy) {
        Inject(copy); // a throw here destroys the copy (World::Instantiate)
        Component* made = binding.find(copy);
        if (!made) {
            throw std::logic_error("The copy of template '" + copy.Name() + "' has no component of type '" +
                                   binding.typeName + "'.");
        }
        // Shared from here on, also with requests from the copy's own created calls.
        binding.instance = binding.asBound(made);
        binding.madeId = made->Id();
        // Ends the making before the created calls run, so their requests for this type get the
        // instance instead of a circular error.
        finish();
    };
    try {
        _world.Instantiate(*binding.tmpl, options);
    } catch (...) {
        finish();
        throw;
    }
    return binding.instance;
}

void Container::Inject(SceneObject& root)
{
    // Collected first: a Construct may change the hierarchy while we go.
    for (Component* component : root.GetComponentsInChildren<Component>(true)) Inject(*component);
}

void Container::Inject(Component& component)
{
    const ObjectId id = component.Id();
    if (!id.IsNone() && _injected.contains(id.Key())) return;
    component.InjectDependencies(*this);
    // Only once it succeeded, so that a retry after binding what was missing injects it.
    if (id.IsNone()) return;
    _injected.insert(id.Key());
    if (_injected.size() >= _forgetAt) ForgetDestroyed(id.world);
}

void Container::ForgetDestroyed(uint32_t worldSerial)
{
    // An id is never reused (its generation moves on), so a destroyed one can't come back.
    std::erase_if(_injected, [&](uint64_t key) {
        const ObjectId id{worldSerial, static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)};
        return _world.Resolve(id) == nullptr;
    });
    // Doubling keeps the sweeps' cost a constant share of the injections.
    _forgetAt = std::max(kFirstForget, 2 * _injected.size());
}

} // namespace platform
