#pragma once
// Reading and writing the members of an object's components by name, through their described
// fields (core/Fields.h): for scenario checks, `dump` and the window's overlay.
//   MemberReading     - one member: its name, type, whether it is configuration, value and text
//   ComponentReading  - one component's type name and the readings of its members
//   InspectError      - a member that can't be read or written here, and why
//   InspectObject     - every component of an object with its members; "Transform" first
//   ReadMember        - one member by component and member name
//   WriteMember       - sets a configuration member from a value
//   ParseMemberValue  - a scenario word as a value of a member's type
//
// Component names are the registry's (World::ComponentTypes); the first component on the object
// of that type, or of a type derived from it, is the one read. Besides the registered types every
// object has "Transform": LocalPosition, LocalRotation (Euler degrees x, y, z), LocalScale and
// ActiveSelf (configuration), Position and ActiveInHierarchy (read-only). A component whose type
// is not registered shows its C++ name and no members.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentRegistry.h"
#include "core/Fields.h"
#include "core/SceneObject.h"
#include "json/JsonValue.h"

namespace platform {

struct MemberReading {
    std::string name;
    FieldType type;
    bool configuration = true;
    JsonValue value;

    std::string Text() const { return FormatFieldValue(value); }
};

struct ComponentReading {
    std::string typeName;
    std::vector<MemberReading> members;
};

class InspectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The built-in "Transform" first, then the components in the object's order (destroyed ones
// left out).
std::vector<ComponentReading> InspectObject(const ComponentRegistry& registry, const SceneObject& object);

// Throws InspectError for an unknown type, a component the object lacks or a member the type
// lacks (the error lists the members it has).
MemberReading ReadMember(const ComponentRegistry& registry, const SceneObject& object, std::string_view component,
                         std::string_view member);

// Throws InspectError as ReadMember does, and for a read-only member or a value that does not
// fit (with the FieldError's text); the member is then left as it was.
void WriteMember(const ComponentRegistry& registry, SceneObject& object, std::string_view component, std::string_view member,
                 const JsonValue& value, const ReferenceResolver& resolver);

// A word as a value of `type`: a number; true or false; text as it stands; an enumeration's
// name; a vector as numbers separated by commas ("1,0,2.5"); a reference as a path or a name,
// "none" for no reference; a list as its elements separated by commas. Throws InspectError for a
// word that is none of what the type takes.
JsonValue ParseMemberValue(const FieldType& type, std::string_view word);

// The type and member names of "Component.Member"; throws InspectError when there is no dot
// between two names.
std::pair<std::string, std::string> SplitMemberName(std::string_view componentDotMember);

} // namespace platform
