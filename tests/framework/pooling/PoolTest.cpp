/*
 * Checks how a Pool keeps its lists of all, active and idle copies in step while copies are handed
 * out, returned, removed or destroyed elsewhere. The template carries a Listener whose copies
 * write to the fixture's notes, which shows who was notified, in what order and whether the object
 * was on at that moment. TakeNotes empties the notes, so a test can drop those of its set-up
 * before the step it is about. Tests run engine.Frame() after a destruction before they rely on
 * the object being gone.
 */
#include <functional>
#include <string>
#include <vector>

#include "PoolingFixture.h"

namespace Tovrin::Pooling::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PoolTest : public PoolingTest {
protected:
    // The base fixture, with its world, is built before this initialiser runs. The template's name
    // is where the X in "Pooled_X_0" comes from.
    platform::SceneObject* prefab = MakeTemplate("X");
};

// --- Preparing and handing out ---------------------------------------------------------------

TEST_F(PoolTest, CreatePreparesIdleCopiesNamedAfterTheTemplate)
{
    Pool* pool = Pool::Create(*prefab, 3);

    EXPECT_EQ(pool->Owner().Name(), "Pool");
    EXPECT_EQ(pool->Owner().Parent(), nullptr);
    EXPECT_EQ(pool->Prefab(), prefab);
    EXPECT_THAT(Names(pool->AllItems()), ElementsAre("Pooled_X_0", "Pooled_X_1", "Pooled_X_2"));
    // The order matters as well as the content, because Get takes from the back of the idle list.
    EXPECT_EQ(Names(pool->InactiveItems()), Names(pool->AllItems()));
    EXPECT_THAT(pool->ActiveItems(), IsEmpty());
    for (const auto& copy : pool->AllItems()) {
        EXPECT_FALSE(copy->ActiveSelf()) << copy->Name();
        EXPECT_EQ(copy->Parent(), &pool->Owner()) << copy->Name();
        // The template has no PoolableElement of its own, so the one found here was added by the
        // pool.
        ASSERT_EQ(copy->GetComponents<PoolableElement>().size(), 1u) << copy->Name();
        EXPECT_EQ(copy->GetComponent<PoolableElement>()->Pool(), pool) << copy->Name();
    }
    EXPECT_THAT(notes, IsEmpty()) << "a new copy gets no notification";
}

TEST_F(PoolTest, CreateDefaultsToFourCopiesOnAnObjectNamedPool)
{
    Pool* pool = Pool::Create(*prefab);
    EXPECT_EQ(pool->Owner().Name(), "Pool");
    EXPECT_EQ(pool->AllItems().size(), 4u);
}

TEST_F(PoolTest, GetHandsOutTheLastIdleCopyFirstThenMakesANewOne)
{
    Pool* pool = Pool::Create(*prefab, 3);

    std::vector<std::string> handedOut;
    // The idle list works as a stack: copies 0, 1, 2 go out as 2, 1, 0. The fourth call finds it
    // empty and makes copy 3, carrying on the numbering.
    for (int i = 0; i < 4; ++i) handedOut.push_back(pool->Get()->Name());

    EXPECT_THAT(handedOut, ElementsAre("Pooled_X_2", "Pooled_X_1", "Pooled_X_0", "Pooled_X_3"));
    // The active list is in hand-out order, not in the order the copies were made.
    EXPECT_EQ(Names(pool->ActiveItems()), handedOut);
    EXPECT_THAT(pool->InactiveItems(), IsEmpty());
    EXPECT_EQ(pool->AllItems().size(), 4u);
    ExpectListsAgree(*pool);
}

TEST_F(PoolTest, PoolConfiguredOnItsObjectPreparesItsCopiesWhenCreated)
{
    platform::SceneObject* object = world.CreateObject("Streams");
    // The object stays off while the template and count are set, so the copies are prepared from
    // the finished settings when it is switched on.
    object->SetActive(false);
    Pool* pool = object->AddComponent<Pool>();
    pool->_prefab = prefab;
    pool->_initialCount = 2;
    EXPECT_THAT(pool->AllItems(), IsEmpty());

    object->SetActive(true);

    EXPECT_THAT(Names(pool->InactiveItems()), ElementsAre("Pooled_X_0", "Pooled_X_1"));
    ExpectListsAgree(*pool);
}

TEST_F(PoolTest, GetTypedGivesTheCopysComponent)
{
    Pool* pool = Pool::Create(*prefab, 1);

    Listener* listener = pool->Get<Listener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(&listener->Owner(), pool->ActiveItems().back().Get());
    // The copy is still handed out when it lacks the type asked for.
    EXPECT_EQ(pool->Get<Kind>(), nullptr);
    // The single prepared copy went to the first call, so the second made a new one. A caller that
    // gets null for a missing type has still taken a copy out of the pool.
    EXPECT_EQ(pool->ActiveItems().size(), 2u);
}

// --- Notifications -----------------------------------------------------------------------------

TEST_F(PoolTest, CopyIsSwitchedBeforeItsComponentsAreNotified)
{
    Pool* pool = Pool::Create(*prefab, 1);

    platform::SceneObject* idle = pool->Get();
    platform::SceneObject* made = pool->Get(); // none idle: a new copy, notified all the same
    // The last word of a note is ActiveSelf read during the notification, so "activated on" shows
    // that the switch came first. On return, "deactivated off" shows the same.
    EXPECT_THAT(TakeNotes(), ElementsAre("Pooled_X_0 activated on", "Pooled_X_1 activated on"));

    EXPECT_TRUE(pool->Return(idle));
    EXPECT_TRUE(pool->Return(made));
    EXPECT_THAT(TakeNotes(), ElementsAre("Pooled_X_0 deactivated off", "Pooled_X_1 deactivated off"));
}

TEST_F(PoolTest, OnlyTheCopysOwnObjectIsNotified)
{
    platform::SceneObject* child = world.CreateObject("Wing", prefab);
    // The child's Listener writes to the same notes. If children were notified too, there would be
    // four notes instead of two.
    child->AddComponent<Listener>()->notes = &notes;
    Pool* pool = Pool::Create(*prefab, 1);

    pool->Return(pool->Get());

    EXPECT_THAT(notes, ElementsAre("Pooled_X_0 activated on", "Pooled_X_0 deactivated off"));
}

TEST_F(PoolTest, ElementRaisesItsEventsAndSendsItsCopyBack)
{
    Pool* pool = Pool::Create(*prefab, 1);
    PoolableElement* element = pool->AllItems()[0]->GetComponent<PoolableElement>();
    int activated = 0;
    int deactivated = 0;
    // The handlers are added while the copy is still idle, and they go on counting because Get
    // hands out that same object with the same element.
    element->OnActivatedEvent().Add([&] { ++activated; });
    element->OnDeactivatedEvent().Add([&] { ++deactivated; });

    pool->Get();
    EXPECT_EQ(activated, 1);
    EXPECT_TRUE(element->Return());
    // The copy is idle by now, so a second Return is refused and raises no event, which is why
    // deactivated stays at 1.
    EXPECT_FALSE(element->Return());
    EXPECT_EQ(deactivated, 1);
    EXPECT_FALSE(element->Owner().ActiveSelf());

    // Remove also works on an idle copy and takes it off the pool's lists.
    EXPECT_TRUE(element->Remove());
    EXPECT_THAT(pool->AllItems(), IsEmpty());
}

TEST_F(PoolTest, TemplateCarryingAnElementKeepsJustThatOne)
{
    prefab->AddComponent<PoolableElement>();
    Pool* pool = Pool::Create(*prefab, 1);

    platform::SceneObject* copy = pool->Get();
    ASSERT_EQ(copy->GetComponents<PoolableElement>().size(), 1u);
    // Succeeds only if the pool has tied the element that came with the template to itself; an
    // element without a pool returns false.
    EXPECT_TRUE(copy->GetComponent<PoolableElement>()->Return());
}

TEST(PoolableElementAlone, WithoutAPoolItCannotGoAnywhere)
{
    // There is no fixture here, so the test brings its own engine, which has to outlive the
    // element.
    platform::Engine engine{platform::EngineSettings{}};
    PoolableElement* element = engine.GetWorld().CreateObject("Loose")->AddComponent<PoolableElement>();
    EXPECT_FALSE(element->Return());
    EXPECT_FALSE(element->Remove());
}

// --- Returning -------------------------------------------------------------------------------

TEST_F(PoolTest, ReturnRefusesWhatIsNotHandedOutAndChangesNothing)
{
    Pool* pool = Pool::Create(*prefab, 2);
    Pool* other = Pool::Create(*MakeTemplate("Y"), 1);
    platform::SceneObject* handedOut = pool->Get();
    platform::SceneObject* returned = pool->Get();
    pool->Return(returned);
    platform::SceneObject* othersCopy = other->Get();
    platform::SceneObject* stranger = world.CreateObject("Stranger");
    // Drops the notes made by the set-up, so the check for empty notes after the loop covers just
    // the refused calls.
    TakeNotes();

    const struct {
        const char* label;
        platform::SceneObject* go;
    } cases[] = {
        {"nothing", nullptr},
        {"a copy returned already", returned},
        {"another pool's copy", othersCopy},
        {"an object of no pool", stranger},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Names are compared in order, so an entry that was added twice, dropped or moved by a
        // refused Return would show up.
        const auto active = Names(pool->ActiveItems());
        const auto inactive = Names(pool->InactiveItems());
        EXPECT_FALSE(pool->Return(c.go));
        EXPECT_EQ(Names(pool->ActiveItems()), active);
        EXPECT_EQ(Names(pool->InactiveItems()), inactive);
    }
    EXPECT_THAT(notes, IsEmpty());
    EXPECT_TRUE(handedOut->ActiveSelf());
    EXPECT_TRUE(othersCopy->ActiveSelf());
}

TEST_F(PoolTest, ReturnAllReturnsEachHandedOutCopyOnceInHandOutOrder)
{
    Pool* pool = Pool::Create(*prefab, 3);
    pool->Get(); // Pooled_X_2
    pool->Get(); // Pooled_X_1
    pool->Get(); // Pooled_X_0
    TakeNotes();

    // Going through the active list from the front pushes copies 2, 1, 0 onto the idle list. Copy
    // 0 ends at the back and is the next one handed out.
    pool->ReturnAll();

    EXPECT_THAT(notes, ElementsAre("Pooled_X_2 deactivated off", "Pooled_X_1 deactivated off",
                                   "Pooled_X_0 deactivated off"));
    EXPECT_THAT(pool->ActiveItems(), IsEmpty());
    ExpectListsAgree(*pool);
    EXPECT_EQ(pool->Get()->Name(), "Pooled_X_0") << "the copy returned last goes out first";
}

// --- Removing --------------------------------------------------------------------------------

TEST_F(PoolTest, RemoveOfAHandedOutCopyNotifiesThenDestroysIt)
{
    Pool* pool = Pool::Create(*prefab, 2);
    // A Ref tests false once its object is destroyed, which a raw pointer couldn't show.
    platform::Ref<platform::SceneObject> copy = pool->Get();
    TakeNotes();

    EXPECT_TRUE(pool->Remove(copy.Get()));

    EXPECT_THAT(TakeNotes(), ElementsAre("Pooled_X_1 deactivated off"));
    EXPECT_THAT(Names(pool->AllItems()), ElementsAre("Pooled_X_0"));
    ExpectListsAgree(*pool);
    // The pool has already taken the copy off its lists, so it refuses a second Remove without
    // waiting for the frame.
    EXPECT_FALSE(pool->Remove(copy.Get())) << "removed already";
    engine.Frame();
    EXPECT_FALSE(copy);
}

TEST_F(PoolTest, RemoveOfAnIdleCopyDestroysItWithoutNotification)
{
    Pool* pool = Pool::Create(*prefab, 2);
    // Copy 0 has never been handed out, so there is no activation to undo and its Listener must
    // stay silent.
    platform::Ref<platform::SceneObject> idle = pool->InactiveItems()[0];

    EXPECT_TRUE(pool->Remove(idle.Get()));
    EXPECT_FALSE(pool->Remove(world.CreateObject("Stranger")));

    EXPECT_THAT(notes, IsEmpty());
    EXPECT_THAT(Names(pool->InactiveItems()), ElementsAre("Pooled_X_1"));
    engine.Frame();
    EXPECT_FALSE(idle);
}

TEST_F(PoolTest, RemoveAllEmptiesThePool_WhoseNextCopyNumbersOn)
{
    Pool* pool = Pool::Create(*prefab, 3);
    pool->Get();
    TakeNotes();
    // Takes a copy of the list, since RemoveAll empties the pool's own. The Refs then show that
    // the objects were destroyed and not just forgotten.
    std::vector<platform::Ref<platform::SceneObject>> copies = pool->AllItems();

    pool->RemoveAll();

    // One of the three copies was out, and only that one is told.
    EXPECT_THAT(notes, ElementsAre("Pooled_X_2 deactivated off"));
    EXPECT_THAT(pool->AllItems(), IsEmpty());
    EXPECT_THAT(pool->ActiveItems(), IsEmpty());
    EXPECT_THAT(pool->InactiveItems(), IsEmpty());
    engine.Frame();
    for (const auto& copy : copies) EXPECT_FALSE(copy);
    // Numbers come from a count that survives RemoveAll. Numbering by list size would start again
    // at 0.
    EXPECT_EQ(pool->Get()->Name(), "Pooled_X_3") << "a name is never given twice";
}

// --- Copies destroyed elsewhere and missing templates ------------------------------------------

TEST_F(PoolTest, CopyDestroyedElsewhereIsForgottenAndTheNextIdleOneServes)
{
    Pool* pool = Pool::Create(*prefab, 3);
    world.Destroy(pool->InactiveItems().back().Get()); // Pooled_X_2, the next one out
    engine.Frame();

    // The back of the idle list is a dead entry when Get runs. Get has to pass over it to copy 1
    // and also drop it from the list of all copies, which would otherwise still show it.
    EXPECT_EQ(pool->Get()->Name(), "Pooled_X_1");
    EXPECT_THAT(Names(pool->AllItems()), ElementsAre("Pooled_X_0", "Pooled_X_1"));
    ExpectListsAgree(*pool);
}

TEST_F(PoolTest, IdleCopyGone_NewCopiesNumberOn_SoNoTwoLiveCopiesShareAName)
{
    // Of three idle copies one goes; four Gets then hand out the other two and make two more.
    struct Case {
        const char* how;
        size_t idle;  // which of the idle copies goes, in the order they were prepared
        bool removed; // through Remove, else destroyed elsewhere and dropped when come across
        std::vector<std::string> copies;
    };
    // Numbering by list size would clash here: with copy 0 removed, two copies remain and the next
    // would be a second "Pooled_X_2". Instead the two new copies are 3 and 4 in every case, and
    // the number of the lost copy isn't used again.
    const Case cases[] = {
        {"first destroyed elsewhere", 0, false, {"Pooled_X_1", "Pooled_X_2", "Pooled_X_3", "Pooled_X_4"}},
        {"middle destroyed elsewhere", 1, false, {"Pooled_X_0", "Pooled_X_2", "Pooled_X_3", "Pooled_X_4"}},
        {"first removed", 0, true, {"Pooled_X_1", "Pooled_X_2", "Pooled_X_3", "Pooled_X_4"}},
        {"last removed", 2, true, {"Pooled_X_0", "Pooled_X_1", "Pooled_X_3", "Pooled_X_4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case has its own pool, and numbering is per pool, so the names start from 0 each
        // time although the template is shared.
        Pool* pool = Pool::Create(*prefab, 3, std::string("Pool ") + c.how);
        platform::SceneObject* gone = pool->InactiveItems()[c.idle].Get();
        if (c.removed) pool->Remove(gone);
        else world.Destroy(gone);
        // Lets the destruction finish, so that in the "destroyed elsewhere" cases the Gets below
        // come across a dead entry in the idle list.
        engine.Frame();

        for (int i = 0; i < 4; ++i) ASSERT_NE(pool->Get(), nullptr);
        EXPECT_EQ(Names(pool->AllItems()), c.copies);
        ExpectListsAgree(*pool);
    }
}

TEST_F(PoolTest, HandedOutCopyDestroyedElsewhereIsSkippedByReturnAllAndRemoveAll)
{
    Pool* pool = Pool::Create(*prefab, 2);
    // Copy 1 is destroyed while handed out, and copy 0 goes out after it. ReturnAll therefore
    // meets a dead entry before the live one and must carry on past it.
    world.Destroy(pool->Get());
    pool->Get();
    engine.Frame();
    TakeNotes();

    pool->ReturnAll();
    EXPECT_THAT(TakeNotes(), ElementsAre("Pooled_X_0 deactivated off"));
    // This fails on any destroyed entry in the list of all copies, so ReturnAll must have dropped
    // the dead one and not merely skipped it.
    ExpectListsAgree(*pool);

    pool->RemoveAll();
    EXPECT_THAT(pool->AllItems(), IsEmpty());
}

TEST_F(PoolTest, PoolWithoutTemplateLogsAndHandsOutNothing)
{
    platform::SceneObject* object = world.CreateObject("Empty");
    object->SetActive(false);
    Pool* pool = object->AddComponent<Pool>();
    // Asks for two copies with no template set. The pool logs this when it is switched on and
    // stays empty.
    pool->_initialCount = 2;
    object->SetActive(true);
    EXPECT_TRUE(engine.Captured().Contains("'Empty' has no template to copy; no copies were prepared"));

    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_EQ(pool->Get<Listener>(), nullptr);
    EXPECT_TRUE(engine.Captured().Contains("'Empty' has no template to copy; Get hands out nothing"));
    // A Get that fails must not leave a null entry in the lists.
    EXPECT_THAT(pool->AllItems(), IsEmpty());
    EXPECT_THAT(pool->ActiveItems(), IsEmpty());
}

TEST_F(PoolTest, PoolWhoseTemplateIsGoneStillServesItsIdleCopies)
{
    // An ordinary scene object serves as the template here, so that it can be destroyed like any
    // other.
    platform::SceneObject* original = world.CreateObject("Live");
    Pool* pool = Pool::Create(*original, 1);
    world.Destroy(original);
    engine.Frame();

    // The first Get needs no template because a copy is waiting. The second would have to make
    // one, so it logs the problem and returns null.
    EXPECT_NE(pool->Get(), nullptr);
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_TRUE(engine.Captured().Contains("has no template to copy; Get hands out nothing"));
}

} // namespace
} // namespace Tovrin::Pooling::testing
