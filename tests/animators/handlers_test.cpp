/*
 * Checks when handler callbacks run and what becomes of an exception thrown in one, then how
 * Renumber changes a child's id inside its container. A tglHandler runs its callback on Fire, a
 * tglOnDestroy when it is freed, by whatever route. A fault in a destroy callback is kept as a
 * pending error, which ThrowPendingError raises once and clears. The Renumber tests use the Owned,
 * Shared and Linked ways of holding a child, since the new id must not change who frees it or who
 * is told of its death.
 */
#include "animator_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Logs the hook and the callback into one list so that their order can be compared. The list is
// not owned and must outlive the handler.
struct OrderedHandler : tglHandler {
    // The lambda captures the parameter and not log_, because the base class is constructed before
    // that member has a value.
    OrderedHandler(std::vector<std::string>* log)
        : tglHandler(3, [log](tglHandler& h) { log->push_back("fire " + std::to_string(h.Id)); }), log_(log)
    {
    }
    void BeforeFire() override { log_->push_back("before"); }
    std::vector<std::string>* log_;
};

}  // namespace

using Handlers = AnimatorGL;

// The callback receives the handler itself, which the id in "fire 3" proves.
TEST_F(Handlers, FireRunsBeforeFireThenTheCallbackWithTheHandler)
{
    std::vector<std::string> log;
    OrderedHandler handler(&log);
    handler.Fire();
    EXPECT_EQ(log, (std::vector<std::string>{"before", "fire 3"}));
}

// A handler sits in the tree like any other child, so a render walks over it without setting it
// off.
TEST_F(Handlers, RenderingNeverFires)
{
    int fired = 0;
    tglobj root(0, 0, 0, 0);
    root.AddOwned(new tglHandler(1, [&](tglHandler&) { ++fired; }));
    EXPECT_TRUE(RendersBalanced(root));
    EXPECT_EQ(fired, 0);
}

// An empty std::function throws when called, so both Fire and the destructor have to test for it
// first.
TEST_F(Handlers, AnUnsetCallbackDoesNothing)
{
    tglHandler handler(1, nullptr);
    EXPECT_NO_THROW(handler.Fire());
    { tglOnDestroy gone(2, nullptr); }
    EXPECT_FALSE(HasPendingError());
}

// Goes through the four ways out: end of scope, Remove, Clear and the parent's destructor. The
// running total would also show a callback that fired twice.
TEST_F(Handlers, OnDestroyFiresOnceHoweverItIsFreed)
{
    int fired = 0;
    const auto count = [&](tglHandler&) { ++fired; };
    { tglOnDestroy alone(1, count); }
    EXPECT_EQ(fired, 1);

    tglobj root(0, 0, 0, 0);
    root.AddOwned(new tglOnDestroy(5, count));
    root.Remove(5);
    EXPECT_EQ(fired, 2);

    {
        tglobj parent(0, 0, 0, 0);
        parent.AddOwned(new tglOnDestroy(5, count));
        parent.Clear();
        EXPECT_EQ(fired, 3);
        // Added after Clear so that the parent's destructor has a handler of its own to free.
        parent.AddOwned(new tglOnDestroy(6, count));
    }
    EXPECT_EQ(fired, 4);
}

// The waiter's end and its removal are two frames. At 1.5 s it is past its end and is marked, with
// the count still 0; the walk at 1.6 s frees it and its children, and at 3 s nothing is left to
// fire again.
TEST_F(Handlers, OnDestroyUnderADyingWaiterFiresInTheFrameThatRemovesIt)
{
    int fired = 0;
    tglobj root(0, 0, 0, 0);
    auto* waiter = new tglWaiter(7, Now, Now + Second);
    waiter->DieAtEnd = true;
    waiter->AddOwned(new tglOnDestroy(1, [&](tglHandler&) { ++fired; }));
    root.AddOwned(waiter);

    const std::pair<double, int> frames[] = {
        {Now + Second / 2, 0}, {Now + 1.5 * Second, 0}, {Now + 1.6 * Second, 1}, {Now + 3 * Second, 1}};
    for (const auto& [time, expected] : frames) {
        SceneTime = time;
        EXPECT_TRUE(RendersBalanced(root));
        EXPECT_EQ(fired, expected) << (time - Now) / Second << " s";
    }
    EXPECT_EQ(root.ChildCount, 0);
}

// An exception that left a destructor would end the program, so it has to be stored there and
// raised later from ordinary code.
TEST_F(Handlers, AThrowingCallbackReachesTheFrameAfterRender)
{
    tglobj root(0, 0, 0, 0);
    int deaths = 0;
    auto* waiter = new tglWaiter(7, Now, Now + Second);
    waiter->DieAtEnd = true;
    waiter->AddOwned(new tglOnDestroy(1, [](tglHandler&) { throw SceneError("NIL IS DEMOLISHED"); }));
    waiter->AddOwned(new Probe(2, &deaths));
    root.AddOwned(waiter);
    root.AddOwned(new Probe(8, &deaths));

    SceneTime = Now + 2 * Second;
    // This frame only marks the waiter, so there is no fault yet.
    root.Render();
    EXPECT_NO_THROW(ThrowPendingError());
    // The frame in which the waiter goes: the fault leaves no destructor, the whole waiter is
    // freed, its sibling stays, and the frame's own check raises it once.
    EXPECT_TRUE(RendersBalanced(root));
    // Counts the probe inside the waiter; the one with id 8 shares the counter and must survive.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(root.ChildCount, 1);
    EXPECT_NE(root.Find(8), nullptr);
    // Written out instead of using EXPECT_THROW so that the message can be checked too.
    try {
        ThrowPendingError();
        ADD_FAILURE() << "no fault was kept";
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "NIL IS DEMOLISHED");
    }
    EXPECT_FALSE(HasPendingError());
    EXPECT_NO_THROW(ThrowPendingError());
}

// The texts give the order of adding, not of firing: "second" is freed first and kept, and "first"
// is dropped.
TEST_F(Handlers, OnlyTheFirstFaultIsKeptUntilItIsThrown)
{
    {
        tglobj root(0, 0, 0, 0);
        root.AddOwned(new tglOnDestroy(1, [](tglHandler&) { throw SceneError("first"); }));
        root.AddOwned(new tglOnDestroy(2, [](tglHandler&) { throw std::out_of_range("second"); }));
    }
    // Children go from the head: the last one added is freed first.
    EXPECT_THROW(ThrowPendingError(), std::out_of_range);
    EXPECT_NO_THROW(ThrowPendingError());
}

namespace {

enum class Held { Owned, Shared, Linked };

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct RenumberCase {
    const char* name;
    Held held;
    bool sibling;  // another child with the old id
};

}  // namespace

class RenumberTable : public AnimatorGL, public ::testing::WithParamInterface<RenumberCase> {};

// The moved probe is added last and so sits at the head, where the lookup by id 5 meets it before
// the sibling. The sibling must keep its id and its place.
TEST_P(RenumberTable, MovesOnlyTheFoundItemHeldAsBefore)
{
    const RenumberCase c = GetParam();
    int deaths = 0, siblingDeaths = 0;
    auto* moved = new Probe(5, &deaths);
    // A shared or linked probe is not freed by the container, so it is owned here, outside the
    // block, and outlives it. An owned one must not be held twice, hence the null.
    std::unique_ptr<Probe> elsewhere(c.held == Held::Owned ? nullptr : moved);
    {
        tglobj container(0, 0, 0, 0);
        container.AddOwned(new Probe(1));
        if (c.sibling)
            container.AddOwned(new Probe(5, &siblingDeaths));
        switch (c.held) {
        case Held::Owned: container.AddOwned(moved); break;
        case Held::Shared: container.AddShared(moved); break;
        case Held::Linked: container.AddLinked(moved); break;
        }
        const std::int16_t count = container.ChildCount;

        Renumber(&container, 5, 9);
        EXPECT_EQ(moved->Id, 9);
        EXPECT_EQ(container.Children->Head->Id, 9);
        EXPECT_EQ(container.Find(9), moved);
        EXPECT_EQ(container.ChildCount, count);
        EXPECT_EQ(container.Find(5) != nullptr, c.sibling);
        EXPECT_EQ(siblingDeaths, 0);
        EXPECT_EQ(deaths, 0);
        // The list item itself records how the child is held: Shared is set for both unowned
        // kinds, Linker names the container for a linked child alone.
        const auto* item = static_cast<tptrLitem*>(container.Children->Head);
        EXPECT_EQ(item->Shared, c.held != Held::Owned);
        EXPECT_EQ(item->Linker == &container, c.held == Held::Linked);
        EXPECT_TRUE(RendersBalanced(container));
    }
    // Counted after the container is gone: one death for an owned probe, none for the others, so
    // renumbering has not changed who frees it.
    EXPECT_EQ(deaths, c.held == Held::Owned ? 1 : 0);
    EXPECT_EQ(siblingDeaths, c.sibling ? 1 : 0);
    // A container that went away must leave no watcher on a child that lives on. No list at all
    // counts as zero.
    if (elsewhere) {
        EXPECT_EQ(elsewhere->Watchers ? elsewhere->Watchers->Count : 0, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Held, RenumberTable,
                         ::testing::Values(RenumberCase{"Owned", Held::Owned, false},
                                           RenumberCase{"Shared", Held::Shared, false},
                                           RenumberCase{"Linked", Held::Linked, false},
                                           RenumberCase{"OwnedWithSibling", Held::Owned, true},
                                           RenumberCase{"SharedWithSibling", Held::Shared, true},
                                           RenumberCase{"LinkedWithSibling", Held::Linked, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Handlers, RenumberOfAnAbsentIdChangesNothing)
{
    tglobj container(0, 0, 0, 0);
    auto* a = new Probe(1);
    container.AddOwned(a);
    Renumber(&container, 5, 9);
    EXPECT_EQ(container.ChildCount, 1);
    EXPECT_EQ(a->Id, 1);
    EXPECT_EQ(container.Find(9), nullptr);
}

// Deleting a linked child takes it out of its container. Renumbering must keep that link working,
// or the render below would walk into freed memory.
TEST_F(Handlers, ALinkedChildRenumberedThenFreedLeavesNoLinkBehind)
{
    tglobj container(0, 0, 0, 0);
    auto* child = new Probe(5);
    container.AddLinked(child);
    Renumber(&container, 5, 9);
    delete child;
    EXPECT_EQ(container.ChildCount, 0);
    EXPECT_TRUE(RendersBalanced(container));
}
