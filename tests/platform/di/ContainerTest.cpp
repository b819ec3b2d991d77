/*
 * Tests a container that gives components their services by type, through Construct arguments and
 * marked fields, and that makes a bound component from a template on first request. Many tests add
 * components to an inactive object, inject it and only then activate it, so that what a component
 * held when created can be checked. Tagged and Hud write to one shared Journal, from which the
 * order of injection and creation is read. Tests of failed making flush destroyed objects and
 * compare object counts with earlier ones, so a leftover copy shows. The final test runs a
 * container inside a scene builder, where the world does the injecting.
 */
#include "di/Container.h"

#include <gmock/gmock.h>
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "core/World.h"
#include "log/Log.h"
#include "time/Time.h"

namespace {

using platform::CircularDependencyError;
using platform::Component;
using platform::ComponentOf;
using platform::Container;
using platform::Instantiator;
using platform::MissingBindingError;
using platform::SceneBuild;
using platform::SceneObject;
using testing::ElementsAre;
using testing::HasSubstr;

// --- Collaborators -----------------------------------------------------------------------------

struct Zoo {
    // Tests compare the address of the bound object, not its contents.
    std::string name = "Hillside";
};
struct Settings {
    int maxVisitors = 40;
};
struct TicketOffice {
    int sold = 0;
};
struct GiftShop {}; // bound only where a test says so
struct Journal {
    std::vector<std::string> lines;
};

// --- Components --------------------------------------------------------------------------------

// Writes "<tag> injected" and "<tag> created", so a test sees the order of the two.
class Tagged : public ComponentOf<Tagged> {
public:
    // The tag travels with copies: a template's tag is expected again on the lines its copy
    // writes.
    explicit Tagged(std::string tag) : _tag(std::move(tag)) {}
    void Construct(Journal& journal)
    {
        _journal = &journal;
        journal.lines.push_back(_tag + " injected");
    }
    const std::string& Tag() const { return _tag; }

protected:
    void OnCreated() override
    {
        // A component created without injection has no journal and writes nothing, so a missing
        // "created" line can also mean that injection never came.
        if (_journal) _journal->lines.push_back(_tag + " created");
    }

private:
    std::string _tag;
    Journal* _journal = nullptr;
};

// A pointer and a reference through Construct, a marked field; keeps what it had when created.
class Keeper : public ComponentOf<Keeper> {
    // Declared ahead of InjectedFields because the initializer of a static member sees only the
    // members declared before it.
    TicketOffice* _tickets = nullptr;

public:
    // The member pointer is formed inside the class, where the private field is accessible, and
    // the container reaches the field through this tuple.
    static constexpr auto InjectedFields = std::make_tuple(&Keeper::_tickets);
    void Construct(Zoo* zoo, Settings& settings)
    {
        // Counts the runs, so a repeated injection shows as 2 even though the pointers would come
        // out the same.
        ++constructs;
        _zoo = zoo;
        _settings = &settings;
    }

    int constructs = 0;
    // These three are copied from the injected members in OnCreated. If injection came after
    // creation they would stay null, while the members themselves would look right.
    Zoo* zooWhenCreated = nullptr;
    Settings* settingsWhenCreated = nullptr;
    TicketOffice* ticketsWhenCreated = nullptr;

protected:
    void OnCreated() override
    {
        zooWhenCreated = _zoo;
        settingsWhenCreated = _settings;
        ticketsWhenCreated = _tickets;
    }

private:
    Zoo* _zoo = nullptr;
    Settings* _settings = nullptr;
};

class Animal : public ComponentOf<Animal> {
public:
    void Construct(Zoo* zoo)
    {
        // Counted apart from Lion's own Construct, so a test can tell whether the base's was
        // skipped or repeated.
        ++animalConstructs;
        zooSeen = zoo;
    }
    int animalConstructs = 0;
    Zoo* zooSeen = nullptr;
};

class Lion : public ComponentOf<Lion, Animal> {
public:
    // Hides Animal::Construct by name. A plain call on a Lion would reach only this one and leave
    // zooSeen null, so the container has to call each level's Construct separately.
    void Construct(Settings& settings)
    {
        ++lionConstructs;
        settingsSeen = &settings;
    }
    int lionConstructs = 0;
    Settings* settingsSeen = nullptr;
};

// Declares no Construct: the name finds Animal's, which must not run a second time.
class Zebra : public ComponentOf<Zebra, Animal> {};

// The lazily made one.
class Hud : public ComponentOf<Hud> {
public:
    void Construct(Journal& journal)
    {
        _journal = &journal;
        // The fixed "hud" prefix is what LinesOf("hud") looks for.
        journal.lines.push_back("hud injected");
    }

protected:
    void OnCreated() override
    {
        if (_journal) _journal->lines.push_back("hud created");
    }

private:
    Journal* _journal = nullptr;
};

class HudUser : public ComponentOf<HudUser> {
public:
    // Asking for a Hud here is what triggers its making when Hud is bound from a template and no
    // copy exists yet.
    void Construct(Hud* hud) { given = hud; }
    Hud* given = nullptr;
};

// On the Hud's own template: asks the container for the Hud while the copy is being created.
class HudWatcher : public ComponentOf<HudWatcher> {
public:
    void Construct(Container& container) { _container = &container; }
    Hud* seen = nullptr;

protected:
    // Runs while the outer Resolve<Hud> is still creating the copy. The container must already
    // know the new Hud by then, or this request would count as circular or make a second copy.
    void OnCreated() override { seen = _container->Resolve<Hud>(); }

private:
    Container* _container = nullptr;
};

class NeedsGiftShop : public ComponentOf<NeedsGiftShop> {
public:
    // The argument is unnamed because only its type matters: with no GiftShop bound, resolving it
    // must fail before the body is entered.
    void Construct(GiftShop*) {}
};

// The same unmet need as NeedsGiftShop, stated through a marked field instead of Construct.
class GiftShopField : public ComponentOf<GiftShopField> {
    GiftShop* _shop = nullptr;

public:
    static constexpr auto InjectedFields = std::make_tuple(&GiftShopField::_shop);
};

// Lazy bindings that ask for themselves, directly and through each other.
class Ouroboros : public ComponentOf<Ouroboros> {
public:
    void Construct(Ouroboros*) {}
};
// Chicken and Egg name each other, so one has to be declared ahead. A pointer parameter does not
// need the complete type.
class Egg;
class Chicken : public ComponentOf<Chicken> {
public:
    void Construct(Egg*) {}
};
class Egg : public ComponentOf<Egg> {
public:
    void Construct(Chicken*) {}
};

// Spawns a copy of a template when created, through the bound instantiator.
class Spawner : public ComponentOf<Spawner> {
public:
    // Holds the template by plain pointer and does not own it, so the template has to exist until
    // the spawner is created.
    explicit Spawner(const SceneObject* tmpl) : _tmpl(tmpl) {}
    void Construct(Instantiator& instantiator) { _instantiator = &instantiator; }
    SceneObject* spawned = nullptr;

protected:
    void OnCreated() override
    {
        // Dereferences the instantiator unchecked, so the spawner must be injected before it is
        // activated. No parent is passed, and the quaternion, w first, is no rotation.
        spawned = _instantiator->Instantiate(*_tmpl, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

private:
    const SceneObject* _tmpl;
    Instantiator* _instantiator = nullptr;
};

// --- Fixture -----------------------------------------------------------------------------------

class ContainerTest : public ::testing::Test {
protected:
    // Binds addresses of the fixture's own members. GiftShop and Hud are left out so that tests
    // can check an unbound type or bind a template themselves.
    ContainerTest()
    {
        container.BindInstance(&zoo);
        container.BindInstance(&settings);
        container.BindInstance(&tickets);
        container.BindInstance(&journal);
    }

    // An object whose components are not created until the test activates it.
    SceneObject* HeldObject(const std::string& name)
    {
        SceneObject* object = world.CreateObject(name);
        // Must happen before the caller adds components: on an active object they would be created
        // at once, before the test could inject them.
        object->SetActive(false);
        return object;
    }

    // The journal lines of one tag, in order.
    std::vector<std::string> LinesOf(const std::string& tag) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : journal.lines) {
            // rfind from position 0 tests for a prefix. The added space keeps tags apart: "pen"
            // matches "pen injected" but not "penguin injected".
            if (line.rfind(tag + " ", 0) == 0) lines.push_back(line);
        }
        return lines;
    }

    bool IsRoot(const SceneObject* object) const
    {
        for (const SceneObject* root : world.Roots()) {
            if (root == object) return true;
        }
        return false;
    }

    // Members are destroyed in reverse order. The world uses time and log, so they come first; the
    // container comes last and goes while the world and the bound objects still exist.
    platform::Time time;
    platform::Log log;
    platform::World world{time, log};
    Zoo zoo;
    Settings settings;
    TicketOffice tickets;
    Journal journal;
    Container container{world};
};

// glm's constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected)
{
    // A quaternion and its negative describe the same rotation, and their dot product is -1.
    // Taking the absolute value accepts either sign; for unit quaternions 1 means equal rotations.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f);
}

// --- Injection ---------------------------------------------------------------------------------

TEST_F(ContainerTest, ConstructArgumentsAndMarkedFieldsAreResolvedByTypeBeforeCreated)
{
    SceneObject* gate = HeldObject("Gate");
    Keeper* keeper = gate->AddComponent<Keeper>();

    // Injection has to come before activation, since SetActive(true) leads to OnCreated, where
    // Keeper takes its snapshots.
    container.Inject(*gate);
    gate->SetActive(true);

    EXPECT_EQ(keeper->constructs, 1);
    EXPECT_EQ(keeper->zooWhenCreated, &zoo);
    EXPECT_EQ(keeper->settingsWhenCreated, &settings);
    EXPECT_EQ(keeper->ticketsWhenCreated, &tickets);
}

TEST_F(ContainerTest, InjectCoversDescendantsAndInactiveObjectsInHierarchyOrder)
{
    SceneObject* root = HeldObject("Savanna");
    root->AddComponent<Tagged>("root-a");
    root->AddComponent<Tagged>("root-b");
    SceneObject* pen = world.CreateObject("Pen", root);
    // Pen is switched off itself, not just through its parent, so a walk that visits only active
    // children would miss both Pen and Nest.
    pen->SetActive(false);
    pen->AddComponent<Tagged>("pen");
    world.CreateObject("Nest", pen)->AddComponent<Tagged>("nest");
    world.CreateObject("Path", root)->AddComponent<Tagged>("path");

    container.Inject(*root);

    // The order is depth first: an object's components in the order they were added, then its
    // children. Nest, below Pen, therefore comes before Pen's sibling Path.
    EXPECT_THAT(journal.lines,
                ElementsAre("root-a injected", "root-b injected", "pen injected", "nest injected", "path injected"));
}

TEST_F(ContainerTest, InjectingTwiceRunsConstructOnce)
{
    SceneObject* gate = HeldObject("Gate");
    Keeper* keeper = gate->AddComponent<Keeper>();

    container.Inject(*gate);
    container.Inject(*gate);
    // Injecting the single component must consult the same record as injecting its object, so this
    // third call changes nothing either.
    container.Inject(*keeper);

    EXPECT_EQ(keeper->constructs, 1);
}

// A long run spawns and removes objects for ever: what the container remembers of them stays
// bounded, and a component still alive after the forgetting is still injected only once.
TEST_F(ContainerTest, DestroyedComponentsAreForgotten_TheLivingStillInjectedOnce)
{
    // This keeper stays alive through the whole loop. Its record must survive while those of the
    // visitors are dropped.
    SceneObject* gate = HeldObject("Gate");
    Keeper* keeper = gate->AddComponent<Keeper>();
    container.Inject(*gate);
    size_t mostRemembered = 0;
    for (int i = 0; i < 20000; ++i) {
        SceneObject* visitor = HeldObject("Visitor");
        visitor->AddComponent<Keeper>();
        container.Inject(*visitor);
        world.Destroy(visitor);
        // Destroyed objects are removed in the flush, which a running world does once a frame.
        // Without it all the visitors would pile up in the world.
        world.FlushDestroyed();
        mostRemembered = std::max(mostRemembered, container.RememberedCount());
    }
    // 20001 keepers are injected in all. A limit of 1024 leaves the container free to forget in
    // batches rather than at each destruction, yet fails if it keeps them all.
    EXPECT_LE(mostRemembered, 1024u) << "every destroyed visitor remembered";
    // Had the living keeper been forgotten along with the dead, this would run its Construct again
    // and the count would be 2.
    container.Inject(*gate);
    EXPECT_EQ(keeper->constructs, 1);
}

TEST_F(ContainerTest, DerivedComponentGetsItsOwnAndItsBaseConstructOnceEach)
{
    SceneObject* pride = HeldObject("Pride");
    Lion* lion = pride->AddComponent<Lion>();
    Zebra* zebra = pride->AddComponent<Zebra>();

    container.Inject(*pride);

    EXPECT_EQ(lion->animalConstructs, 1);
    EXPECT_EQ(lion->zooSeen, &zoo);
    EXPECT_EQ(lion->lionConstructs, 1);
    EXPECT_EQ(lion->settingsSeen, &settings);
    // Zebra inherits Construct, so calling it once for Zebra and once for Animal would give 2
    // here.
    EXPECT_EQ(zebra->animalConstructs, 1);
    EXPECT_EQ(zebra->zooSeen, &zoo);
}

TEST_F(ContainerTest, BindsItselfAndAnInstantiatorThatComponentsCanUse)
{
    // The duckling is a template, so nothing injects or creates the original; just its copy is
    // expected to write to the journal.
    SceneObject* duckling = world.CreateTemplate("Duckling");
    duckling->AddComponent<Tagged>("duckling");
    SceneObject* pond = HeldObject("Pond");
    Spawner* spawner = pond->AddComponent<Spawner>(duckling);

    container.Inject(*pond);
    // Activation creates the spawner, whose OnCreated makes the copy. The copy is thus injected
    // and created within this one call.
    pond->SetActive(true);

    EXPECT_EQ(container.Resolve<Container>(), &container);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_THAT(journal.lines, ElementsAre("duckling injected", "duckling created"));
}

// --- Lazy instance from a template ---------------------------------------------------------------

TEST_F(ContainerTest, TemplateInstanceIsMadeOnFirstRequestAndThenShared)
{
    SceneObject* tmpl = world.CreateTemplate("HudTemplate");
    tmpl->AddComponent<Tagged>("frame");
    SceneObject* panel = world.CreateObject("Panel", tmpl);
    Hud* templateHud = panel->AddComponent<Hud>();
    // Counted after the template is built, so that any later growth comes from the binding, the
    // visitor or the copy.
    const size_t objectsBefore = world.ObjectCount();
    const size_t rootsBefore = world.Roots().size();

    container.BindFromTemplate<Hud>(*tmpl);
    EXPECT_TRUE(container.HasBinding<Hud>());
    EXPECT_EQ(world.ObjectCount(), objectsBefore) << "made before it was asked for";
    EXPECT_TRUE(journal.lines.empty());

    SceneObject* visitor = HeldObject("Visitor");
    HudUser* user = visitor->AddComponent<HudUser>();
    // This is the first request: resolving HudUser's argument makes the copy, which is fully
    // created while the visitor itself is still inactive.
    container.Inject(*visitor);

    Hud* hud = user->given;
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(hud, templateHud);
    // The Hud sits on the copied Panel, so the check goes up to the top of the copy, which must be
    // a root of the world and not hang under the visitor.
    EXPECT_TRUE(IsRoot(&hud->Owner().Root()));
    EXPECT_TRUE(hud->IsCreated());
    // The whole copy is injected before any part of it is created. Going object by object would
    // put "frame created" ahead of "hud injected".
    EXPECT_THAT(journal.lines, ElementsAre("frame injected", "hud injected", "frame created", "hud created"));

    const size_t objectsAfterMaking = world.ObjectCount();
    EXPECT_EQ(container.Resolve<Hud>(), hud);
    EXPECT_EQ(world.ObjectCount(), objectsAfterMaking);
    EXPECT_EQ(world.Roots().size(), rootsBefore + 2); // the visitor and the one copy

    // The template itself is neither injected nor changed.
    EXPECT_FALSE(templateHud->IsCreated());
    EXPECT_EQ(tmpl->Children().size(), 1u);
}

TEST_F(ContainerTest, TemplateTypeIsFoundOnTheRootBelowItAndOnInactiveObjects)
{
    struct Case {
        const char* where;
        std::function<SceneObject*(SceneObject& tmpl)> holderOf; // makes the object that holds the Hud
    };
    const std::vector<Case> cases = {
        {"root", [](SceneObject& tmpl) { return &tmpl; }},
        {"child", [&](SceneObject& tmpl) { return world.CreateObject("Panel", &tmpl); }},
        {"inactive grandchild",
         [&](SceneObject& tmpl) {
             SceneObject* panel = world.CreateObject("Panel", &tmpl);
             // Switching Panel off makes Badge inactive in the hierarchy as well, so the search
             // must not skip inactive branches.
             panel->SetActive(false);
             return world.CreateObject("Badge", panel);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A type can be bound just once per container, so each case needs its own.
        Container fresh(world);
        fresh.BindInstance(&journal);
        SceneObject* tmpl = world.CreateTemplate(std::string("Hud on ") + c.where);
        SceneObject* holder = c.holderOf(*tmpl);
        holder->AddComponent<Hud>();

        fresh.BindFromTemplate<Hud>(*tmpl);
        Hud* hud = fresh.Resolve<Hud>();

        ASSERT_NE(hud, nullptr);
        // Equal names with different addresses show that the Hud came from the matching object of
        // the copy, not from the template.
        EXPECT_EQ(hud->Owner().Name(), holder->Name());
        EXPECT_NE(&hud->Owner(), holder);
    }
}

TEST_F(ContainerTest, CopyAskingForItsOwnInstanceWhileCreatedGetsIt)
{
    SceneObject* tmpl = world.CreateTemplate("HudTemplate");
    tmpl->AddComponent<Hud>();
    HudWatcher* templateWatcher = tmpl->AddComponent<HudWatcher>();
    container.BindFromTemplate<Hud>(*tmpl);
    // The template and its two components are in place by now, so the copy should add exactly one
    // object.
    const size_t objectsBefore = world.ObjectCount();

    Hud* hud = container.Resolve<Hud>();

    auto* watcher = hud->Owner().GetComponent<HudWatcher>();
    ASSERT_NE(watcher, templateWatcher);
    EXPECT_EQ(watcher->seen, hud);
    // A second copy, made by the watcher's request during creation, would give objectsBefore + 2.
    EXPECT_EQ(world.ObjectCount(), objectsBefore + 1);
}

TEST_F(ContainerTest, TemplateInstanceIsMadeAgainOnceItsCopyIsDestroyed)
{
    SceneObject* tmpl = world.CreateTemplate("HudTemplate");
    tmpl->AddComponent<Hud>();
    container.BindFromTemplate<Hud>(*tmpl);
    Hud* first = container.Resolve<Hud>();
    // The id is saved by value because first must not be dereferenced once its object has been
    // flushed.
    const platform::ObjectId firstId = first->Id();

    world.Destroy(&first->Owner());
    world.FlushDestroyed();
    Hud* second = container.Resolve<Hud>();

    ASSERT_NE(second, nullptr);
    // Ids are compared rather than pointers, since a new component may be placed at the address of
    // the destroyed one.
    EXPECT_NE(second->Id(), firstId);
    EXPECT_TRUE(second->IsCreated());
    EXPECT_FALSE(second->IsDestroyed());
}

TEST_F(ContainerTest, TemplateWithoutTheTypeIsRejectedNamingBoth)
{
    SceneObject* tmpl = world.CreateTemplate("EmptyBillboard");
    tmpl->AddComponent<Tagged>("billboard");

    try {
        // The template is searched when it is bound, so the mistake appears here and not at some
        // later request.
        container.BindFromTemplate<Hud>(*tmpl);
        FAIL() << "bound a template that has no Hud";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("EmptyBillboard"));
        EXPECT_THAT(error.what(), HasSubstr("Hud"));
    }
    // A rejected binding must leave the type unbound.
    EXPECT_FALSE(container.HasBinding<Hud>());
}

TEST_F(ContainerTest, CircularMakingIsReportedAndLeavesNoCopies)
{
    // named lists the types the error has to mention, so the whole circle can be read from its
    // message.
    struct Case {
        const char* name;
        std::function<void(Container&)> ask;
        std::vector<std::string> named;
    };
    SceneObject* snake = world.CreateTemplate("Snake");
    snake->AddComponent<Ouroboros>();
    SceneObject* chicken = world.CreateTemplate("Chicken");
    chicken->AddComponent<Chicken>();
    SceneObject* egg = world.CreateTemplate("Egg");
    egg->AddComponent<Egg>();
    container.BindFromTemplate<Ouroboros>(*snake);
    container.BindFromTemplate<Chicken>(*chicken);
    container.BindFromTemplate<Egg>(*egg);
    const std::vector<Case> cases = {
        {"asks for itself", [](Container& c) { c.Resolve<Ouroboros>(); }, {"Ouroboros"}},
        {"asks through another", [](Container& c) { c.Resolve<Chicken>(); }, {"Chicken", "Egg"}},
    };
    const size_t objectsBefore = world.ObjectCount();
    const size_t rootsBefore = world.Roots().size();

    // In the second case Chicken's copy asks for an Egg, and the Egg's copy asks for the Chicken
    // still being made. The error passes through two unfinished makings, and both copies have to
    // go.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.ask(container);
            FAIL() << "a circular making went unnoticed";
        } catch (const CircularDependencyError& error) {
            for (const std::string& name : c.named) EXPECT_THAT(error.what(), HasSubstr(name));
        }
        // Abandoned copies may wait for the flush before they leave the count, so the comparison
        // comes after it.
        world.FlushDestroyed();
        EXPECT_EQ(world.ObjectCount(), objectsBefore);
        EXPECT_EQ(world.Roots().size(), rootsBefore);
    }
}

// --- The instantiator --------------------------------------------------------------------------

TEST_F(ContainerTest, InstantiatorPlacesTheCopyAndInjectsItBeforeCreated)
{
    SceneObject* tmpl = world.CreateTemplate("Penguin");
    tmpl->AddComponent<Tagged>("penguin");
    SceneObject* shadow = world.CreateObject("Shadow", tmpl);
    shadow->SetActive(false);
    shadow->AddComponent<Tagged>("shadow");
    SceneObject* enclosure = world.CreateObject("Enclosure");
    // The offset tells world from local placement: under this parent a position taken as local
    // would put the copy at x = 11 instead of 1.
    enclosure->SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    const glm::vec3 position(1.0f, 2.0f, 3.0f);
    const glm::quat rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    auto& instantiator = *container.Resolve<Instantiator>();

    // The cast is needed because the elements of a braced list in a range-for must share one type,
    // and a bare nullptr has its own.
    for (SceneObject* parent : {enclosure, static_cast<SceneObject*>(nullptr)}) {
        SCOPED_TRACE(parent ? "under a parent" : "as a root");
        // Both rounds write to the same journal, and the expected list is for one copy.
        journal.lines.clear();

        SceneObject* copy = instantiator.Instantiate(*tmpl, position, rotation, parent);

        ASSERT_NE(copy, tmpl);
        EXPECT_EQ(copy->Parent(), parent);
        EXPECT_EQ(IsRoot(copy), parent == nullptr);
        ExpectNear(copy->Position(), position);
        ExpectSameRotation(copy->Rotation(), rotation);
        EXPECT_TRUE(copy->ActiveInHierarchy());
        // The inactive Shadow is injected with the rest but not created, hence no "shadow created"
        // line.
        EXPECT_THAT(journal.lines, ElementsAre("penguin injected", "shadow injected", "penguin created"));
    }
}

TEST_F(ContainerTest, InstantiatingFromAComponentReturnsTheCopyAtTheSamePlace)
{
    SceneObject* tmpl = world.CreateTemplate("Signpost");
    Tagged* left = tmpl->AddComponent<Tagged>("left");
    Tagged* right = tmpl->AddComponent<Tagged>("right");
    auto& instantiator = *container.Resolve<Instantiator>();

    // The template carries two components of the same type. Returning the first match would pass
    // for left but give the tag "left" for right.
    for (Tagged* original : {left, right}) {
        SCOPED_TRACE(original->Tag());
        Tagged* copy = instantiator.Instantiate(*original, glm::vec3(0.0f), kIdentity);

        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, original);
        EXPECT_NE(&copy->Owner(), tmpl);
        EXPECT_EQ(copy->Tag(), original->Tag());
        EXPECT_TRUE(copy->IsCreated());
    }
}

// --- Errors ------------------------------------------------------------------------------------

TEST_F(ContainerTest, MissingBindingNamesTheType)
{
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // No GiftShop is bound in this test, so each of the three routes to the container has to end
    // in the same error.
    const std::vector<Case> cases = {
        {"resolved directly", [&] { container.Resolve<GiftShop>(); }},
        {"asked by Construct", [&] { container.Inject(*HeldObject("A")->AddComponent<NeedsGiftShop>()); }},
        {"asked by a field", [&] { container.Inject(*HeldObject("B")->AddComponent<GiftShopField>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.act();
            FAIL() << "no error for a missing binding";
        } catch (const MissingBindingError& error) {
            EXPECT_THAT(error.what(), HasSubstr("GiftShop"));
            EXPECT_THAT(error.TypeNameMissing(), HasSubstr("GiftShop"));
        }
    }
}

TEST_F(ContainerTest, MissingBindingWhileInstantiatingLeavesNoCopy)
{
    SceneObject* tmpl = world.CreateTemplate("Kiosk");
    tmpl->AddComponent<Tagged>("kiosk");
    // Till is a child, so the root's Tagged is injected before the failure. The copy is therefore
    // abandoned halfway, not before it starts.
    world.CreateObject("Till", tmpl)->AddComponent<NeedsGiftShop>();
    const size_t objectsBefore = world.ObjectCount();
    const std::vector<SceneObject*> rootsBefore = world.Roots();

    EXPECT_THROW(container.Resolve<Instantiator>()->Instantiate(*tmpl, glm::vec3(0.0f), kIdentity), MissingBindingError);

    // Checked before the flush: the failed copy must be gone from the roots as soon as the error
    // arrives. The object count is compared only after flushing.
    EXPECT_EQ(world.Roots(), rootsBefore);
    // One "injected" line without a "created" one shows that creation waits until the whole copy
    // has been injected.
    EXPECT_THAT(LinesOf("kiosk"), ElementsAre("kiosk injected")) << "a copy was created";
    world.FlushDestroyed();
    EXPECT_EQ(world.ObjectCount(), objectsBefore);
}

TEST_F(ContainerTest, MissingBindingWhileMakingLeavesNothingHalfMade)
{
    SceneObject* tmpl = world.CreateTemplate("HudTemplate");
    tmpl->AddComponent<Hud>();
    // Added after the Hud, so the Hud is already injected when this component's request fails.
    tmpl->AddComponent<NeedsGiftShop>();
    container.BindFromTemplate<Hud>(*tmpl);
    const size_t objectsBefore = world.ObjectCount();

    try {
        container.Resolve<Hud>();
        FAIL() << "made a Hud without a gift shop";
    } catch (const MissingBindingError& error) {
        EXPECT_THAT(error.TypeNameMissing(), HasSubstr("GiftShop"));
    }
    world.FlushDestroyed();
    EXPECT_EQ(world.ObjectCount(), objectsBefore);
    // The failure belongs to the attempt, not to the binding, which must remain for a later
    // request.
    EXPECT_TRUE(container.HasBinding<Hud>());

    // Once the gift shop is bound the same binding works: nothing was left "being made".
    GiftShop shop;
    container.BindInstance(&shop);
    Hud* hud = container.Resolve<Hud>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->IsCreated());
    // One more object in total: the failed attempt left nothing, and the second made a single
    // copy.
    EXPECT_EQ(world.ObjectCount(), objectsBefore + 1);
}

TEST_F(ContainerTest, BindingATypeTwiceIsAnErrorNamingItAndKeepsTheFirst)
{
    SceneObject* tmpl = world.CreateTemplate("HudTemplate");
    Hud* templateHud = tmpl->AddComponent<Hud>();
    // first sets up the existing binding and second tries to bind the same type again; type is the
    // name the error must contain.
    struct Case {
        const char* name;
        const char* type;
        std::function<void(Container&)> first;
        std::function<void(Container&)> second;
    };
    Zoo otherZoo;
    const std::vector<Case> cases = {
        {"instance, instance", "Zoo", [&](Container& c) { c.BindInstance(&zoo); },
         [&](Container& c) { c.BindInstance(&otherZoo); }},
        {"instance, template", "Hud", [&](Container& c) { c.BindInstance(templateHud); },
         [&](Container& c) { c.BindFromTemplate<Hud>(*tmpl); }},
        {"template, instance", "Hud", [&](Container& c) { c.BindFromTemplate<Hud>(*tmpl); },
         [&](Container& c) { c.BindInstance(templateHud); }},
        {"the container itself", "Container", [](Container&) {}, [](Container& c) { c.BindInstance(&c); }},
        {"its instantiator", "Instantiator", [](Container&) {},
         [](Container& c) { c.BindInstance(c.Resolve<Instantiator>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new container has already bound itself and its instantiator, which is why the last two
        // cases have an empty first step.
        Container fresh(world);
        c.first(fresh);
        try {
            c.second(fresh);
            FAIL() << "bound twice";
        } catch (const std::logic_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.type));
        }
    }

    // The loop shows that a second binding is refused; this part shows that the refused one did
    // not replace the first.
    Container fresh(world);
    fresh.BindInstance(&zoo);
    EXPECT_THROW(fresh.BindInstance(&otherZoo), std::logic_error);
    EXPECT_EQ(fresh.Resolve<Zoo>(), &zoo);
}

TEST_F(ContainerTest, BindingANullInstanceIsAnError)
{
    Container fresh(world);
    // The type is spelled out because nullptr gives the compiler nothing to deduce it from.
    EXPECT_THROW(fresh.BindInstance<Zoo>(nullptr), std::invalid_argument);
    EXPECT_FALSE(fresh.HasBinding<Zoo>());
}

// --- Scenes ------------------------------------------------------------------------------------

TEST_F(ContainerTest, LoadedSceneIsInjectedBeforeItsComponentsAreCreated)
{
    SceneObject* penguin = world.CreateTemplate("Penguin");
    penguin->AddComponent<Tagged>("penguin");
    SceneObject* hudTemplate = world.CreateTemplate("HudTemplate");
    hudTemplate->AddComponent<Hud>();
    // The builder captures the test's locals by reference, which holds because LoadScene runs it
    // before this test returns.
    world.RegisterScene("Savanna", [&](SceneBuild& build) {
        auto services = std::make_unique<Container>(build.world);
        services->BindInstance(&zoo);
        services->BindInstance(&settings);
        services->BindInstance(&tickets);
        services->BindInstance(&journal);
        services->BindFromTemplate<Hud>(*hudTemplate);
        // Gate and Booth are not injected by hand here. The world has to do it through
        // build.services before it creates their components.
        SceneObject* gate = build.world.CreateObject("Gate");
        gate->AddComponent<Keeper>();
        gate->AddComponent<HudUser>();
        build.world.CreateObject("Booth", gate)->AddComponent<Tagged>("booth");
        // Injected now, and a root of the scene that is prepared again at activation.
        services->Resolve<Instantiator>()->Instantiate(*penguin, glm::vec3(0.0f), kIdentity);
        // Hands the container over to the scene. Left in the local pointer it would be destroyed
        // when the builder returns, before the scene's objects are prepared.
        build.services = std::move(services);
    });

    world.LoadScene("Savanna");

    SceneObject* gate = world.Find("Gate");
    ASSERT_NE(gate, nullptr);
    const Keeper* keeper = gate->GetComponent<Keeper>();
    // No frame is run after LoadScene, so both injection and creation must be finished by the time
    // it returns.
    EXPECT_EQ(keeper->constructs, 1);
    EXPECT_EQ(keeper->zooWhenCreated, &zoo);
    EXPECT_EQ(keeper->settingsWhenCreated, &settings);
    EXPECT_EQ(keeper->ticketsWhenCreated, &tickets);
    EXPECT_NE(gate->GetComponent<HudUser>()->given, nullptr);
    EXPECT_THAT(LinesOf("booth"), ElementsAre("booth injected", "booth created"));
    // The penguin was injected by the instantiator and met again at activation. A second "penguin
    // injected" line would mean the container's record was not consulted.
    EXPECT_THAT(LinesOf("penguin"), ElementsAre("penguin injected", "penguin created"));
    EXPECT_THAT(LinesOf("hud"), ElementsAre("hud injected", "hud created"));
}

} // namespace
