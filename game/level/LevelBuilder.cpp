/*
 * Turns a parsed level tree into objects in a world, in three passes over the object list: the
 * objects themselves, then their models and added components, then the component fields. A later
 * pass relies on the earlier ones being complete for the whole list, which is how a field may
 * refer to an object listed further down. The passes share one entry per listed object, found by
 * its index, and an index from path to entries. Checks deep in the code throw a small fault
 * holding only the field and the problem; the outer layer adds the file and the object and
 * rethrows it as LevelLoadError.
 */
#include "game/level/LevelBuilder.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ComponentRegistry.h"
#include "core/Fields.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "game/level/LevelLooks.h"

namespace Game {

namespace {

using platform::JsonKind;
using platform::JsonValue;
using platform::SceneObject;

// What went wrong at one place; the builder adds the file and the object.
struct Fault {
    // Place within the object, such as "components[2].type"; at the top of the document it is a
    // plain member name such as "settings".
    std::string field;
    std::string what;
};

std::string Expected(std::string_view expected, const JsonValue& found)
{
    return fmt::format("expected {}, found {}", expected, platform::JsonKindName(found.Kind()));
}

// Refuses any member outside the allowed list, so a misspelt optional member such as "scal" stops
// the load and isn't silently taken as absent. The prefix in `within` carries its own trailing
// dot, "look." for example, and is empty at an object's top level.
void OnlyMembers(const JsonValue& value, std::initializer_list<std::string_view> allowed, const std::string& within)
{
    for (const platform::JsonMember& member : value.AsObject()) {
        bool known = false;
        for (std::string_view name : allowed) known = known || name == member.first;
        if (!known) throw Fault{within + member.first, "unknown field"};
    }
}

// Returns a reference into the document, not a copy, so it holds only as long as the tree does. A
// missing member and one of the wrong kind give different messages.
const JsonValue& Required(const JsonValue& object, std::string_view name, JsonKind kind, const std::string& within)
{
    const JsonValue* value = object.Find(name);
    if (!value) throw Fault{within + std::string(name), "missing"};
    if (!value->Is(kind)) throw Fault{within + std::string(name), Expected(platform::JsonKindName(kind), *value)};
    return *value;
}

bool IsNumber(const JsonValue& value)
{
    return value.Is(JsonKind::Integer) || value.Is(JsonKind::Number);
}

// Expects a value that has passed IsNumber. Whole numbers are a kind of their own, so a file may
// write 1 or 1.0 with the same result.
float AsFloat(const JsonValue& value)
{
    return value.Is(JsonKind::Integer) ? static_cast<float>(value.AsInteger()) : static_cast<float>(value.AsNumber());
}

glm::vec3 Vector3(const JsonValue& value, const std::string& field)
{
    const std::string expected = "an array of 3 numbers";
    if (!value.Is(JsonKind::Array)) throw Fault{field, Expected(expected, value)};
    const platform::JsonArray& items = value.AsArray();
    if (items.size() != 3) throw Fault{field, fmt::format("expected {}, found {}", expected, items.size())};
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) {
        if (!IsNumber(items[i])) throw Fault{field, Expected(expected, items[i]) + " among them"};
        result[i] = AsFloat(items[i]);
    }
    return result;
}

glm::vec4 Color(const JsonValue& value, const std::string& field)
{
    const std::string expected = "an array of 3 or 4 numbers from 0 to 1";
    if (!value.Is(JsonKind::Array)) throw Fault{field, Expected(expected, value)};
    const platform::JsonArray& items = value.AsArray();
    if (items.size() != 3 && items.size() != 4) throw Fault{field, fmt::format("expected {}, found {}", expected, items.size())};
    // Starting from all ones makes alpha default to opaque: [0.2, 0.4, 0.6] becomes (0.2, 0.4,
    // 0.6, 1).
    glm::vec4 result{1.0f};
    for (size_t i = 0; i < items.size(); ++i) {
        if (!IsNumber(items[i]) || AsFloat(items[i]) < 0.0f || AsFloat(items[i]) > 1.0f) {
            throw Fault{field, "expected " + expected};
        }
        result[static_cast<int>(i)] = AsFloat(items[i]);
    }
    return result;
}

// glm builds the quaternion from radians, with the turn about x applied first, then y, then z. For
// [0, 90, 0] the result is w = 0.707, y = 0.707, x and z 0.
glm::quat Rotation(const glm::vec3& degrees)
{
    return glm::quat(glm::radians(degrees));
}

// One listed object while the level is built.
struct Entry {
    // Points into the document, which must stay alive and unchanged until all three passes are
    // done.
    const JsonValue* source = nullptr;
    // Empty until the parent is resolved in the first pass; error messages use that to tell
    // whether the object can be named by path yet.
    std::string path;
    SceneObject* object = nullptr;
    bool fromTemplate = false;
    // Components the file adds, each with its fields, in order.
    std::vector<std::pair<platform::Component*, const JsonValue*>> components;
};

// Serves one build: the result is moved out at the end and the entries and paths stay filled. The
// world, file name and catalogue are held by reference or view, so they must outlive the builder.
class Builder {
public:
    Builder(platform::World& world, std::string_view fileName, const LevelCatalogue& catalogue, bool holdRootsInactive)
        : _world(world), _fileName(fileName), _catalogue(catalogue), _hold(holdRootsInactive)
    {
    }

    BuiltLevel Build(const JsonValue& document)
    {
        if (!document.Is(JsonKind::Object)) throw LevelLoadError(fmt::format("{}: {}", _fileName, Expected("object", document)));
        try {
            OnlyMembers(document, {"settings", "objects"}, "");
            _level.settingsFile = Required(document, "settings", JsonKind::String, "").AsString();
            const JsonValue& objects = Required(document, "objects", JsonKind::Array, "");
            // Entries are all listed before the first pass and none is added later, so their
            // indices, and references to them taken during a pass, stay valid.
            _entries.reserve(objects.AsArray().size());
            for (const JsonValue& source : objects.AsArray()) {
                Entry entry;
                entry.source = &source;
                _entries.push_back(std::move(entry));
            }
        } catch (const Fault& fault) {
            throw LevelLoadError(fmt::format("{}: {}: {}", _fileName, fault.field, fault.what));
        }
        // Each pass covers the whole list before the next begins. Merging them would break
        // references to objects or components that are listed later, since those would not exist
        // when the field is written.
        for (size_t i = 0; i < _entries.size(); ++i) Guarded(i, [&] { MakeObject(i); });
        for (size_t i = 0; i < _entries.size(); ++i) Guarded(i, [&] { AddLookAndComponents(i); });
        for (size_t i = 0; i < _entries.size(); ++i) Guarded(i, [&] { WriteFields(i); });
        return std::move(_level);
    }

private:
    // Runs one step for one entry and turns a Fault into a LevelLoadError. Other exception types
    // pass through unchanged.
    template <typename F>
    void Guarded(size_t index, F&& step)
    {
        try {
            step();
        } catch (const Fault& fault) {
            // Before its path is known an object is named by its place in the list, and its name.
            const Entry& entry = _entries[index];
            const JsonValue* name = entry.source->Find("name");
            std::string place = entry.path;
            if (place.empty()) {
                place = name && name->Is(JsonKind::String) ? fmt::format("objects[{}] '{}'", index, name->AsString())
                                                           : fmt::format("objects[{}]", index);
            }
            throw LevelLoadError(fmt::format("{}: {}: {}: {}", _fileName, place, fault.field, fault.what));
        }
    }

    void MakeObject(size_t index)
    {
        Entry& entry = _entries[index];
        const JsonValue& source = *entry.source;
        if (!source.Is(JsonKind::Object)) throw Fault{"", Expected("object", source)};
        OnlyMembers(source, {"name", "parent", "position", "rotation", "scale", "active", "look", "components"}, "");
        const std::string& name = Required(source, "name", JsonKind::String, "").AsString();
        // The slash separates path segments, so a root called "a/b" would be indistinguishable
        // from an object "b" under "a".
        if (name.empty() || name.find('/') != std::string::npos) throw Fault{"name", "a name is not empty and holds no '/'"};

        const JsonValue* parentValue = source.Find("parent");
        if (!parentValue) throw Fault{"parent", "missing"};
        const int parent = OpenAncestor(*parentValue);
        // Set before the remaining members are read, so a fault in the position, say, is already
        // reported by path. Parent "Level/Points" and name "Spawn" give "Level/Points/Spawn".
        entry.path = parent < 0 ? name : _entries[static_cast<size_t>(parent)].path + "/" + name;

        const glm::vec3 position = Vector3(Required(source, "position", JsonKind::Array, ""), "position");
        const glm::vec3 rotation = Vector3(Required(source, "rotation", JsonKind::Array, ""), "rotation");
        const JsonValue* scaleValue = source.Find("scale");
        const glm::vec3 scale = scaleValue ? Vector3(*scaleValue, "scale") : glm::vec3(1.0f);
        const bool active = Required(source, "active", JsonKind::Bool, "").AsBool();

        SceneObject* parentObject = parent < 0 ? nullptr : _entries[static_cast<size_t>(parent)].object;
        SceneObject* object = nullptr;
        const JsonValue* look = source.Find("look");
        // Only a template look matters in this pass, because it decides how the object comes into
        // being. A model look, or one of the wrong kind, is left for the second pass to check and
        // build.
        if (look && look->Is(JsonKind::Object) && look->Find("template")) {
            object = Copy(*look, parentObject);
            entry.fromTemplate = true;
            // The copy takes the listed name, since paths are put together from the names in the
            // file.
            object->SetName(name);
        } else {
            object = _world.CreateObject(name, parentObject);
        }
        // Only roots are held; a child keeps the file's flag even under a held root. The record
        // below stores the file's flag either way, so a held root's intended state isn't lost.
        if (_hold && !parentObject) object->SetActive(false);
        else object->SetActive(active);
        object->SetLocalPosition(position);
        object->SetLocalRotation(Rotation(rotation));
        object->SetLocalScale(scale);
        entry.object = object;
        _paths[entry.path].push_back(index);
        // One record is added per entry, in the same order, so `parent` is a valid index into both
        // the entries and the records.
        _level.objects.push_back(LevelObjectRecord{object, parent, active});
        // Pushed last, after the parent lookup has cut the chain back, so this object becomes the
        // innermost one that may receive children.
        _open.push_back(index);
    }

    // The index of the open ancestor whose path `value` is (-1 for null), so that two objects of
    // one name never make a parent ambiguous: only the chain above the current place counts.
    int OpenAncestor(const JsonValue& value)
    {
        if (value.IsNull()) {
            _open.clear();
            return -1;
        }
        if (!value.Is(JsonKind::String)) throw Fault{"parent", Expected("a path (string) or null", value)};
        for (size_t k = _open.size(); k-- > 0;) {
            if (_entries[_open[k]].path == value.AsString()) {
                _open.resize(k + 1);
                return static_cast<int>(_open[k]);
            }
        }
        throw Fault{"parent", fmt::format("no object '{}' listed before this one whose children may follow here "
                                          "(objects are listed in hierarchy order)",
                                          value.AsString())};
    }

    SceneObject* Copy(const JsonValue& look, SceneObject* parent)
    {
        OnlyMembers(look, {"template", "fields"}, "look.");
        const std::string& name = Required(look, "template", JsonKind::String, "look.").AsString();
        // The template is looked up in the world being built, the same one the copy goes into. A
        // catalogue without a lookup function is treated as knowing no names.
        SceneObject* tmpl = _catalogue.findTemplate ? _catalogue.findTemplate(_world, name) : nullptr;
        if (!tmpl) throw Fault{"look.template", fmt::format("no template '{}'", name)};
        platform::InstantiateOptions options;
        options.parent = parent;
        // A held root is off before the copy's components could be created, as a made one is.
        if (_hold && !parent) options.prepare = [](SceneObject& copy) { copy.SetActive(false); };
        return _world.Instantiate(*tmpl, options);
    }

    void AddLookAndComponents(size_t index)
    {
        Entry& entry = _entries[index];
        const JsonValue& source = *entry.source;
        // A template look was already used up in the first pass, when the object was made as its
        // copy.
        if (const JsonValue* look = source.Find("look"); look && !entry.fromTemplate) AddModel(*look, *entry.object);

        const JsonValue* components = source.Find("components");
        if (!components) return;
        if (!components->Is(JsonKind::Array)) throw Fault{"components", Expected("array", *components)};
        const platform::ComponentRegistry& registry = _world.ComponentTypes();
        for (size_t c = 0; c < components->AsArray().size(); ++c) {
            const JsonValue& item = components->AsArray()[c];
            const std::string within = fmt::format("components[{}].", c);
            // Drops the trailing dot, so a fault in the item itself reads "components[2]" and not
            // "components[2].".
            if (!item.Is(JsonKind::Object)) throw Fault{within.substr(0, within.size() - 1), Expected("object", item)};
            OnlyMembers(item, {"type", "fields"}, within);
            const std::string& typeName = Required(item, "type", JsonKind::String, within).AsString();
            const platform::ComponentType* type = registry.Find(typeName);
            if (!type) throw Fault{within + "type", fmt::format("unknown component '{}'", typeName)};
            if (!type->CanCreate()) throw Fault{within + "type", fmt::format("a '{}' can't be added by itself", typeName)};
            const JsonValue* fields = item.Find("fields");
            if (fields && !fields->Is(JsonKind::Object)) throw Fault{within + "fields", Expected("object", *fields)};
            // The fields are only checked to be an object here and are kept beside the component
            // for the third pass, with null when there are none. Pairing them by pointer keeps two
            // components of one type on the same object apart.
            entry.components.emplace_back(&type->AddTo(*entry.object), fields);
        }
    }

    void AddModel(const JsonValue& look, SceneObject& object)
    {
        if (!look.Is(JsonKind::Object)) throw Fault{"look", Expected("object", look)};
        OnlyMembers(look, {"model", "color", "size", "static"}, "look.");
        // Optional members the file leaves out keep the defaults of LookDescription.
        LookDescription wanted;
        wanted.model = Required(look, "model", JsonKind::String, "look.").AsString();
        if (!HasModel(wanted.model)) throw Fault{"look.model", fmt::format("no model '{}'", wanted.model)};
        if (const JsonValue* color = look.Find("color")) {
            if (!ModelTakesColor(wanted.model)) throw Fault{"look.color", fmt::format("the model '{}' has its own colours", wanted.model)};
            wanted.color = Color(*color, "look.color");
        }
        if (const JsonValue* size = look.Find("size")) {
            // A single number scales evenly: 2 becomes (2, 2, 2).
            wanted.size = IsNumber(*size) ? glm::vec3(AsFloat(*size)) : Vector3(*size, "look.size");
        }
        if (const JsonValue* isStatic = look.Find("static")) {
            if (!isStatic->Is(JsonKind::Bool)) throw Fault{"look.static", Expected("bool", *isStatic)};
            wanted.isStatic = isStatic->AsBool();
        }
        BuildLook(_world, object, wanted);
    }

    void WriteFields(size_t index)
    {
        Entry& entry = _entries[index];
        const platform::ComponentRegistry& registry = _world.ComponentTypes();
        for (size_t c = 0; c < entry.components.size(); ++c) {
            auto [component, fields] = entry.components[c];
            if (!fields) continue;
            // The component was added through a type from this same registry in the second pass,
            // so the lookup is used without a null test.
            const platform::ComponentType& type = *registry.TypeOf(*component);
            Write(type, *component, *fields, fmt::format("components[{}].", c));
        }
        if (!entry.fromTemplate) return;
        // The look is known to exist: fromTemplate is set only after a look with a "template"
        // member was found.
        const JsonValue* overrides = entry.source->Find("look")->Find("fields");
        if (!overrides) return;
        if (!overrides->Is(JsonKind::Object)) throw Fault{"look.fields", Expected("object", *overrides)};
        // Overrides are keyed by component type name and reach only the copy's root object. When
        // several components match a type, the first one that isn't destroyed takes the fields and
        // the others keep the template's values.
        for (const auto& [typeName, fields] : overrides->AsObject()) {
            const std::string within = "look.fields." + typeName;
            const platform::ComponentType* type = registry.Find(typeName);
            if (!type) throw Fault{within, fmt::format("unknown component '{}'", typeName)};
            platform::Component* target = nullptr;
            for (const auto& component : entry.object->Components()) {
                if (!target && !component->IsDestroyed() && type->IsInstance(*component)) target = component.get();
            }
            if (!target) throw Fault{within, fmt::format("the template has no '{}' on its root", typeName)};
            if (!fields.Is(JsonKind::Object)) throw Fault{within, Expected("object", fields)};
            Write(*type, *target, fields, within + ".");
        }
    }

    void Write(const platform::ComponentType& type, platform::Component& component, const JsonValue& fields,
               const std::string& within)
    {
        const platform::ReferenceResolver resolver = Resolver();
        for (const auto& [name, value] : fields.AsObject()) {
            try {
                type.SetField(component, name, value, resolver);
            } catch (const platform::FieldError& e) {
                // An error that names no place of its own is reported at the field being written,
                // such as "components[0]._playerSpawnPoint".
                const std::string where = e.Where().empty() ? name : e.Where();
                throw Fault{within + where, e.Problem()};
            }
        }
    }

    // The functions capture this builder, so the resolver must not outlive it; here it lives for
    // one Write call. Paths are complete by then, because fields are written after every object is
    // made.
    platform::ReferenceResolver Resolver()
    {
        platform::ReferenceResolver resolver;
        resolver.findObject = [this](std::string_view path) -> SceneObject* {
            const auto found = _paths.find(std::string(path));
            if (found == _paths.end()) return nullptr;
            // A shared path is an error only when a field refers to it, so duplicates that nobody
            // names are accepted. The empty place lets Write fill in the field.
            if (found->second.size() > 1) {
                throw platform::FieldError("", fmt::format("the path '{}' names {} objects", path, found->second.size()));
            }
            return _entries[found->second.front()].object;
        };
        resolver.findTemplate = [this](std::string_view name) -> SceneObject* {
            return _catalogue.findTemplate ? _catalogue.findTemplate(_world, name) : nullptr;
        };
        return resolver;
    }

    platform::World& _world;
    std::string_view _fileName;
    const LevelCatalogue& _catalogue;
    bool _hold;
    BuiltLevel _level;
    std::vector<Entry> _entries;
    std::vector<size_t> _open; // the chain of objects whose children may follow, outermost first
    // Every entry index per path, not just the first, so that an ambiguous reference can be told
    // from a unique one.
    std::unordered_map<std::string, std::vector<size_t>> _paths;
};

} // namespace

// The component types must already be in the world's registry: the catalogue is used here only to
// find templates, and its registration function isn't called.
BuiltLevel BuildLevel(platform::World& world, const JsonValue& document, std::string_view fileName,
                      const LevelCatalogue& catalogue, bool holdRootsInactive)
{
    return Builder(world, fileName, catalogue, holdRootsInactive).Build(document);
}

} // namespace Game
