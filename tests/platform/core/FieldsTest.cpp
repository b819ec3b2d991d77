// Described fields: set from JSON and read back, kind mismatches, enums by name, references
// through a resolver, base members, and the registry by name.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "core/ComponentRegistry.h"
#include "core/Fields.h"

namespace platform {
namespace {

// JSON carries these by name and never by number: setting `_side` to 1 is refused although Left
// has that value.
enum class ESide { Right = 0, Left = 1 };

// The unnamed parameter carries nothing but the type, so that a call can pick this overload. The
// order of the rows shows in problem texts, which list the names as "(Right, Left)".
constexpr auto DescribeEnum(ESide)
{
    return std::to_array<EnumName<ESide>>({{ESide::Right, "Right"}, {ESide::Left, "Left"}});
}

// Zone holds typed references to this component, so a path has to lead to an object that carries
// one. "Holder" does; "Point" exists but is refused with "has no Target".
class Target : public ComponentOf<Target> {
public:
    static void DescribeFields(FieldList<Target>& fields) { fields.Add("_label", &Target::_label); }
    std::string _label;
};

class Zone : public ComponentOf<Zone> {
public:
    // The order of the calls becomes the order of the type's members, and a test expects `_cost`
    // to come first. `_target` and `_prefab` have the same C++ type; AddTemplate is what makes
    // `_prefab` look its name up among templates and not among the objects of the world. The two
    // properties are computed on reading and cannot be set.
    static void DescribeFields(FieldList<Zone>& fields)
    {
        fields.Add("_cost", &Zone::_cost)
            .Add("_speed", &Zone::_speed)
            .Add("_label", &Zone::_label)
            .Add("_enabledAtStart", &Zone::_enabledAtStart)
            .Add("_offset", &Zone::_offset)
            .Add("_side", &Zone::_side)
            .Add("_point", &Zone::_point)
            .Add("_target", &Zone::_target)
            .AddTemplate("_prefab", &Zone::_prefab)
            .Add("_levels", &Zone::_levels)
            .Add("_unlockedObj", &Zone::_unlockedObj)
            .Property("Doubled", [](const Zone& z) { return z._cost * 2; })
            .Property("TargetNow", &Zone::TargetNow);
    }
    // Null once the target has been destroyed, which the property then reads as a null value.
    Target* TargetNow() const { return _target.Get(); }

    // The round-trip test sets values that differ from these defaults, so a set that did nothing
    // would be noticed.
    int _cost = 10;
    float _speed = 1.5f;
    std::string _label = "zone";
    bool _enabledAtStart = true;
    glm::vec3 _offset{0.0f};
    ESide _side = ESide::Right;
    Ref<SceneObject> _point;
    Ref<Target> _target;
    Ref<Target> _prefab;
    std::vector<int> _levels;
    std::vector<Ref<SceneObject>> _unlockedObj;
};

// Gets Zone's members first, then its own.
class BigZone : public ComponentOf<BigZone, Zone> {
public:
    // Lists its own member alone. Zone's come from naming Zone as the second argument of
    // ComponentOf, so repeating them here would describe them twice.
    static void DescribeFields(FieldList<BigZone>& fields) { fields.Add("_extra", &BigZone::_extra); }
    int _extra = 0;
};

// Describes nothing of its own: Zone's members are all it has.
class PlainZone : public ComponentOf<PlainZone, Zone> {};

// A row of a level table, stored by value.
struct Row {
    // Count defaults to 3 and Speed to 1, not to zero, so a member left out of the JSON can be
    // told from one that was merely zeroed.
    float Speed = 1.0f;
    int Count = 3;
    ESide Side = ESide::Right;
    static void DescribeFields(RecordFields<Row>& fields)
    {
        fields.Add("Speed", &Row::Speed).Add("Count", &Row::Count).Add("Side", &Row::Side);
    }
};

// Holds the same record both in a list and on its own, since problem texts differ:
// "_rows[1].Count" against "_first.Count".
class Table : public ComponentOf<Table> {
public:
    static void DescribeFields(FieldList<Table>& fields) { fields.Add("_rows", &Table::_rows).Add("_first", &Table::_first); }
    std::vector<Row> _rows;
    Row _first;
};

// The pure virtual method makes it impossible to construct, yet it can still be registered as a
// type.
class Abstract : public Component {
public:
    virtual void Act() = 0;
};

// Gives the tests a world with a few named objects and a registry that knows the five concrete
// component types above. Fields are set and read through the registry by name, while the tests
// look at the C++ members directly to confirm the result.
class Fields : public testing::WorldTest {
protected:
    Fields()
    {
        // The order counts: the error for an unknown name lists the types as registered here, and
        // Zone has to precede BigZone for the nearest-base test to prove anything.
        registry.Register<Zone>("Zone");
        registry.Register<BigZone>("BigZone");
        registry.Register<PlainZone>("PlainZone");
        registry.Register<Target>("Target");
        registry.Register<Table>("Table");
        // Left without components, so that it resolves as an object but fails as a Target.
        point = world.CreateObject("Point");
        holder = world.CreateObject("Holder");
        target = holder->AddComponent<Target>();
        // A template is found by its name through the template lookup. "Holder" is an ordinary
        // object and so no valid value for `_prefab`.
        prefab = world.CreateTemplate("ItemPrefab")->AddComponent<Target>();
    }

    // Starts from the component's registered type, so a derived component gets its base's fields
    // too. References are looked up in this world, and a value that does not fit throws
    // FieldError.
    void Set(Component& c, std::string_view name, const JsonValue& value)
    {
        registry.TypeOf(c)->SetField(c, name, value, ResolveInWorld(world));
    }
    // The result of FindMember is used unchecked, so `name` must be a member of the type. Callers
    // that try an unknown name have to skip this.
    JsonValue Get(const Component& c, std::string_view name) { return registry.TypeOf(c)->FindMember(name)->read(c); }
    // The problem text of setting `value`; empty when it was accepted.
    std::string Problem(Component& c, std::string_view name, const JsonValue& value)
    {
        // Catches FieldError alone: an exception of another type escapes and fails the test
        // instead of passing for a problem text.
        try {
            Set(c, name, value);
        } catch (const FieldError& e) {
            return e.what();
        }
        return "";
    }

    ComponentRegistry registry;
    SceneObject* point = nullptr;
    SceneObject* holder = nullptr;
    Target* target = nullptr;
    Target* prefab = nullptr;
};

TEST_F(Fields, EveryKind_SetFromJson_ReadsBackTheSameValue)
{
    Zone& zone = *world.CreateObject("Z")->AddComponent<Zone>();
    // Values are written in the form in which reading returns them, references as paths and the
    // enum as its name. The fractions, such as 2.25 and -3.0, are exact in a float, so they
    // survive the trip through float members and compare equal.
    const std::vector<std::pair<std::string, JsonValue>> cases = {
        {"_cost", JsonValue(250)},
        {"_speed", JsonValue(2.25)},
        {"_label", JsonValue("Aviary")},
        {"_enabledAtStart", JsonValue(false)},
        {"_offset", JsonValue(JsonArray{1.0, 2.5, -3.0})},
        {"_side", JsonValue("Left")},
        {"_point", JsonValue("Point")},
        {"_target", JsonValue("Holder")},
        {"_prefab", JsonValue("ItemPrefab")},
        {"_levels", JsonValue(JsonArray{3, 6, 9})},
        {"_unlockedObj", JsonValue(JsonArray{"Point", "Holder"})},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        Set(zone, name, value);
        EXPECT_EQ(Get(zone, name), value);
    }
    // Reading back equal would also succeed if setting and reading shared the same mistake, so the
    // members themselves are compared as well.
    EXPECT_EQ(zone._cost, 250);
    EXPECT_FLOAT_EQ(zone._speed, 2.25f);
    EXPECT_EQ(zone._offset, glm::vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(zone._side, ESide::Left);
    EXPECT_EQ(zone._point.Get(), point);
    EXPECT_EQ(zone._target.Get(), target);
    EXPECT_EQ(zone._prefab.Get(), prefab);
    EXPECT_EQ(zone._levels, (std::vector<int>{3, 6, 9}));
    // An assertion, because the next line indexes the second element and must not run on a shorter
    // list.
    ASSERT_EQ(zone._unlockedObj.size(), 2u);
    EXPECT_EQ(zone._unlockedObj[1].Get(), holder);
}

TEST_F(Fields, IntegerForANumberField_IsTaken_NullClearsAReference)
{
    Zone& zone = *world.CreateObject("Z")->AddComponent<Zone>();
    // An integer is widened for a float member. The opposite is refused: 1.5 for `_cost` is a
    // problem and is not cut to 1.
    Set(zone, "_speed", JsonValue(3));
    EXPECT_FLOAT_EQ(zone._speed, 3.0f);
    zone._target = target;
    // A default JsonValue is null, which for a reference means "refers to nothing" and is no kind
    // mismatch.
    Set(zone, "_target", JsonValue());
    EXPECT_EQ(zone._target.Get(), nullptr);
    EXPECT_EQ(FormatFieldValue(Get(zone, "_target")), "none");
}

TEST_F(Fields, ValueOfTheWrongKind_FailsNamingTheField_AndLeavesItAsItWas)
{
    Zone& zone = *world.CreateObject("Z")->AddComponent<Zone>();
    // Whole messages are compared, so a change of wording breaks these rows. Among the limits: 1
    // << 40 is 1099511627776, far above the 2147483647 a 32-bit int can hold, and a list problem
    // names the element, as in "_levels[1]".
    const struct {
        std::string field;
        JsonValue value;
        std::string problem;
    } cases[] = {
        {"_cost", JsonValue("ten"), "_cost: expected integer, found string"},
        {"_cost", JsonValue(1.5), "_cost: expected integer, found number"},
        {"_cost", JsonValue(std::int64_t{1} << 40), "_cost: 1099511627776 is out of range"},
        {"_speed", JsonValue(true), "_speed: expected number, found bool"},
        {"_speed", JsonValue(1e39), "_speed: 1e+39 is out of range"}, // beyond a float
        {"_label", JsonValue(3), "_label: expected string, found integer"},
        {"_enabledAtStart", JsonValue("yes"), "_enabledAtStart: expected bool, found string"},
        {"_offset", JsonValue(JsonArray{1.0, 2.0}), "_offset: expected an array of 3 numbers, found 2"},
        {"_offset", JsonValue(JsonArray{1.0, "x", 2.0}), "_offset: expected an array of 3 numbers, found a string"},
        {"_side", JsonValue("Up"), "_side: 'Up' is not a ESide (Right, Left)"},
        {"_side", JsonValue(1), "_side: expected the name of a ESide, found integer"},
        {"_levels", JsonValue(JsonArray{1, "two"}), "_levels[1]: expected integer, found string"},
        {"_levels", JsonValue(4), "_levels: expected array, found integer"},
        {"_point", JsonValue(4), "_point: expected a path (string) or null, found integer"},
        {"_point", JsonValue("Nowhere"), "_point: no object at 'Nowhere'"},
        {"_target", JsonValue("Point"), "_target: 'Point' has no Target"},
        {"_prefab", JsonValue("Holder"), "_prefab: no template named 'Holder'"},
        {"_unlockedObj", JsonValue(JsonArray{"Point", "Gone"}), "_unlockedObj[1]: no object at 'Gone'"},
        {"_nothing", JsonValue(1), "_nothing: no such field on Zone"},
        {"Doubled", JsonValue(1), "Doubled: a read-only property of Zone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // `_nothing` has no member to read, and "Doubled" is not stored, so both get a null
        // placeholder here and are skipped in the comparison below.
        const JsonValue before = c.field.front() == '_' && c.field != "_nothing" ? Get(zone, c.field) : JsonValue();
        EXPECT_EQ(Problem(zone, c.field, c.value), c.problem);
        if (c.field != "_nothing" && c.field != "Doubled") {
            // Matters most for lists: in [1, "two"] the first element is fine and the second
            // fails, and still `_levels` must not have taken the 1.
            EXPECT_EQ(Get(zone, c.field), before);
        }
    }
}

TEST_F(Fields, Properties_ReadLiveValues_AndReferencesReadAsPaths)
{
    Zone& zone = *world.CreateObject("Z")->AddComponent<Zone>();
    SceneObject* child = world.CreateObject("Child", holder);
    Target* deep = child->AddComponent<Target>();
    zone._target = deep;
    // Assigned directly, without the registry. The property still gives 21 * 2 = 42, so it is
    // worked out at each read and not when a field is set.
    zone._cost = 21;
    EXPECT_EQ(Get(zone, "Doubled"), JsonValue(42));
    EXPECT_EQ(Get(zone, "TargetNow"), JsonValue("Holder/Child"));
    const FieldDescription* property = registry.Get("Zone").FindMember("TargetNow");
    // Properties are described next to the fields but are marked as not being configuration.
    EXPECT_FALSE(property->configuration);
    EXPECT_EQ(property->type.Describe(), "reference to Target");
    // Destruction waits for the end of the frame, so the frame has to run before the reference can
    // read as null.
    world.Destroy(child);
    Frame();
    EXPECT_EQ(Get(zone, "TargetNow"), JsonValue());
}

TEST_F(Fields, ListOfRecords_IsSetByMemberName_LeftOutMembersKeepTheirDefaults)
{
    Table& table = *world.CreateObject("T")->AddComponent<Table>();
    // The second row gives Speed alone, as an integer. It becomes {6, 3, Right}: the rest comes
    // from Row's own defaults, not from the row before it.
    Set(table, "_rows", JsonValue(JsonArray{JsonObject{{"Speed", 2.5}, {"Count", 4}, {"Side", "Left"}}, JsonObject{{"Speed", 6}}}));
    ASSERT_EQ(table._rows.size(), 2u);
    EXPECT_FLOAT_EQ(table._rows[0].Speed, 2.5f);
    EXPECT_EQ(table._rows[0].Count, 4);
    EXPECT_EQ(table._rows[0].Side, ESide::Left);
    EXPECT_FLOAT_EQ(table._rows[1].Speed, 6.0f);
    EXPECT_EQ(table._rows[1].Count, 3) << "a member left out keeps the record's default";
    EXPECT_EQ(table._rows[1].Side, ESide::Right);
    EXPECT_EQ(FormatFieldValue(Get(table, "_rows")), "[{Speed: 2.5, Count: 4, Side: Left}, {Speed: 6, Count: 3, Side: Right}]");

    Set(table, "_first", JsonValue(JsonObject{{"Count", 9}}));
    EXPECT_EQ(table._first.Count, 9);
    const ComponentType& type = registry.Get("Table");
    EXPECT_EQ(type.FindMember("_rows")->type.Describe(), "list of record Row");
    EXPECT_EQ(type.FindMember("_first")->type.Describe(), "record Row");
}

TEST_F(Fields, BadRecord_FailsNamingTheRowAndMember_AndLeavesTheTableAsItWas)
{
    Table& table = *world.CreateObject("T")->AddComponent<Table>();
    // Puts one valid row in place first, so that a failed set which cleared or partly replaced the
    // table would show.
    Set(table, "_rows", JsonValue(JsonArray{JsonObject{{"Speed", 2}}}));
    const JsonValue before = Get(table, "_rows");
    const struct {
        JsonValue value;
        std::string problem;
    } cases[] = {
        {JsonValue(JsonArray{JsonObject{{"Speed", 1}}, JsonObject{{"Count", "x"}}}), "_rows[1].Count: expected integer, found string"},
        {JsonValue(JsonArray{JsonObject{{"Sped", 1}}}), "_rows[0].Sped: no such field on Row"},
        {JsonValue(JsonArray{JsonObject{{"Side", "Up"}}}), "_rows[0].Side: 'Up' is not a ESide (Right, Left)"},
        {JsonValue(JsonArray{JsonValue(4)}), "_rows[0]: expected object, found integer"},
        {JsonValue(JsonObject{{"Speed", 1}}), "_rows: expected array, found object"},
    };
    // The first case has a good row 0 and a bad row 1, which proves that rows read before the
    // failure are not kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(Problem(table, "_rows", c.value), c.problem);
        EXPECT_EQ(Get(table, "_rows"), before);
    }
    EXPECT_EQ(Problem(table, "_first", JsonValue(JsonObject{{"Count", 1.5}})), "_first.Count: expected integer, found number");
    EXPECT_EQ(table._first.Count, 3);
}

TEST_F(Fields, ResolverLookups_AreTheOnesItIsGiven)
{
    Zone& zone = *world.CreateObject("Z")->AddComponent<Zone>();
    std::vector<std::string> asked;
    // Both lookups note what they were asked and return a fixed object whatever the name, so the
    // fields can only get their targets through them. They return scene objects; the Target is
    // then taken from the object.
    ReferenceResolver resolver{[&](std::string_view path) -> SceneObject* {
                                   asked.push_back("object " + std::string(path));
                                   return holder;
                               },
                               [&](std::string_view name) -> SceneObject* {
                                   asked.push_back("template " + std::string(name));
                                   return &prefab->Owner();
                               }};
    registry.Get("Zone").SetField(zone, "_target", JsonValue("Any/Path"), resolver);
    registry.Get("Zone").SetField(zone, "_prefab", JsonValue("AnyName"), resolver);
    // Two sets led to exactly two lookups, and neither field consulted the lookup of the other.
    EXPECT_EQ(asked, (std::vector<std::string>{"object Any/Path", "template AnyName"}));
    EXPECT_EQ(zone._target.Get(), target);
    EXPECT_EQ(zone._prefab.Get(), prefab);
    // A resolver without lookups cannot resolve, and says so.
    EXPECT_THROW(registry.Get("Zone").SetField(zone, "_point", JsonValue("Point"), ReferenceResolver{}), FieldError);
}

TEST_F(Fields, DerivedType_HasItsBasesMembersFirst_ThenItsOwn)
{
    auto names = [](const ComponentType& type) {
        std::vector<std::string> found;
        for (const auto& m : type.Members()) found.push_back(m.name);
        return found;
    };
    const std::vector<std::string> big = names(registry.Get("BigZone"));
    // Zone's members plus `_extra`, with the first and last names fixing the order.
    ASSERT_EQ(big.size(), registry.Get("Zone").Members().size() + 1);
    EXPECT_EQ(big.front(), "_cost");
    EXPECT_EQ(big.back(), "_extra");
    EXPECT_EQ(names(registry.Get("PlainZone")), names(registry.Get("Zone")));

    BigZone& zone = *world.CreateObject("B")->AddComponent<BigZone>();
    // A field described by Zone is set on a BigZone through BigZone's own type.
    Set(zone, "_cost", JsonValue(7));
    Set(zone, "_extra", JsonValue(8));
    EXPECT_EQ(zone._cost, 7);
    EXPECT_EQ(zone._extra, 8);
}

TEST_F(Fields, Registry_CreatesByName_UnknownNameListsTheKnown)
{
    SceneObject* object = world.CreateObject("Made");
    // Create both adds the component to the object and returns it, and IsCreated already holds
    // before a frame has run.
    Component& made = registry.Create(*object, "BigZone");
    EXPECT_NE(dynamic_cast<BigZone*>(&made), nullptr);
    EXPECT_EQ(object->GetComponent<BigZone>(), &made);
    EXPECT_TRUE(made.IsCreated());
    EXPECT_EQ(registry.TypeOf(made)->Name(), "BigZone");

    try {
        registry.Create(*object, "Zebra");
        // Reached only if Create did not throw.
        FAIL() << "an unknown name made a component";
    } catch (const UnknownComponentError& e) {
        EXPECT_EQ(std::string(e.what()), "no component type 'Zebra' (known: Zone, BigZone, PlainZone, Target, Table)");
    }
    // Find answers an unknown name with null where Create throws, so it suits a caller that merely
    // asks.
    EXPECT_EQ(registry.Find("Zebra"), nullptr);
}

TEST_F(Fields, Registry_RefusesTwiceTheSameNameOrType_AndCannotCreateAnAbstractType)
{
    EXPECT_THROW(registry.Register<Target>("Target"), std::logic_error);
    // The name is free here, so it is the type that causes the refusal.
    EXPECT_THROW(registry.Register<Target>("Other"), std::logic_error);
    // Registering an abstract type is allowed, which lets it be described. Creating one fails at
    // run time, and CanCreate tells that beforehand.
    const ComponentType& abstract = registry.Register<Abstract>("Abstract");
    EXPECT_FALSE(abstract.CanCreate());
    EXPECT_THROW(abstract.AddTo(*world.CreateObject("X")), std::logic_error);
}

TEST_F(Fields, UnregisteredSubclass_IsInspectedAsItsRegisteredBase)
{
    // Never registered, so TypeOf has to climb to the closest base that is.
    class Local : public ComponentOf<Local, Target> {};
    Component& c = *world.CreateObject("L")->AddComponent<Local>();
    ASSERT_NE(registry.TypeOf(c), nullptr);
    EXPECT_EQ(registry.TypeOf(c)->Name(), "Target");

    // Zone is registered before BigZone: the nearer base must still win, with all its members.
    class Larger : public ComponentOf<Larger, BigZone> {};
    // A Larger is a Zone as well as a BigZone. Taking the first registered type that matches would
    // give Zone and lose `_extra`.
    Component& larger = *world.CreateObject("G")->AddComponent<Larger>();
    ASSERT_NE(registry.TypeOf(larger), nullptr);
    EXPECT_EQ(registry.TypeOf(larger)->Name(), "BigZone");
}

// This text is for people to read, not JSON to parse again: strings lose their quotes, whole
// numbers their ".0", and 0.1f prints as 0.1 although the float is slightly more than that.
TEST(FieldText, FormatsEachKind)
{
    EXPECT_EQ(FormatFieldValue(JsonValue(2.5)), "2.5");
    EXPECT_EQ(FormatFieldValue(JsonValue(0.1f)), "0.1");
    EXPECT_EQ(FormatFieldValue(JsonValue(-0.0)), "0") << "an angle that came out as -0 reads as 0";
    EXPECT_EQ(FormatFieldValue(JsonValue(7)), "7");
    EXPECT_EQ(FormatFieldValue(JsonValue(true)), "true");
    EXPECT_EQ(FormatFieldValue(JsonValue("Left")), "Left");
    EXPECT_EQ(FormatFieldValue(JsonValue()), "none");
    EXPECT_EQ(FormatFieldValue(JsonValue(JsonArray{1.0, 2, "a"})), "[1, 2, a]");
}

} // namespace
} // namespace platform
