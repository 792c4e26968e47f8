/*
 * Checks that tcontainer keeps its list of children and the children's lists of watchers in step.
 * A child enters as owned, shared or linked, and the tests then read list order, ids, counts and a
 * deaths counter that the Tracked objects raise. Destruction is tried from both ends: a holder
 * that goes must vanish from its children's watchers, and a child that goes must take its items
 * out of its holders. The rest covers the search for free ids, MoveToTail, Clear and the texts of
 * the errors.
 */
#include "scene_fixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Walks from Head, so the newest child comes first. The cast relies on the list holding nothing
// but tptrLitem items.
std::vector<tcontainer*> ChildrenOf(const tcontainer& c)
{
    std::vector<tcontainer*> out;
    for (TLItem* i = c.Children->Head; i; i = i->Next)
        out.push_back(static_cast<tptrLitem*>(i)->Target);
    return out;
}

std::vector<int> IdsOf(const tcontainer& c)
{
    std::vector<int> out;
    for (TLItem* i = c.Children->Head; i; i = i->Next)
        out.push_back(i->Id);
    return out;
}

// Watchers may be null, which counts as no watchers.
int WatcherCount(const tcontainer& c)
{
    return c.Watchers ? c.Watchers->Count : 0;
}

// Gives a fixed text when f returns normally, so a missing exception fails the comparison with the
// expected message.
template <class F>
std::string MessageOf(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

// Ids need not be unique. Both children have id 7, and Find returns b because the search meets the
// head of the list first.
TEST(Container, NewChildrenGoToTheHeadAndWinLookups)
{
    int deaths = 0;
    tcontainer root(0);
    auto* a = new Tracked(7, &deaths);
    auto* b = new Tracked(7, &deaths);
    EXPECT_EQ(root.AddOwned(a), 1);
    EXPECT_EQ(root.AddOwned(b), 2);
    EXPECT_EQ(ChildrenOf(root), (std::vector<tcontainer*>{b, a}));
    EXPECT_EQ(root.Find(7), b);
    EXPECT_EQ(root.Find(8), nullptr);
    EXPECT_EQ(root.ChildCount, 2);
}

TEST(Container, RemoveTakesEverySharerOfTheId)
{
    int deaths = 0;
    tcontainer root(0);
    root.AddOwned(new Tracked(1, &deaths));
    root.AddOwned(new Tracked(5, &deaths));
    root.AddOwned(new Tracked(2, &deaths));
    root.AddOwned(new Tracked(5, &deaths));
    root.AddOwned(new Tracked(5, &deaths));
    // The result is the number of children left: five were added, three share id 5, so two remain.
    EXPECT_EQ(root.Remove(5), 2);
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(IdsOf(root), (std::vector<int>{2, 1}));
    EXPECT_EQ(root.Children->Count, 2);
}

// Only the owned child dies with root. The other two merely lose their watcher, and their
// unique_ptrs are declared outside the block so that they can still be asked afterwards.
TEST(Container, HoldingsDecideWhatReleaseDoesToTheChild)
{
    int deaths = 0;
    auto shared = std::make_unique<Tracked>(2, &deaths);
    auto linked = std::make_unique<Tracked>(3, &deaths);
    {
        tcontainer root(0);
        root.AddOwned(new Tracked(1, &deaths));
        root.AddShared(shared.get());
        root.AddLinked(linked.get());
        EXPECT_EQ(WatcherCount(*linked), 1);
        // A shared child knows its holder too, so that it can leave it when it goes first.
        EXPECT_EQ(WatcherCount(*shared), 1);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(WatcherCount(*linked), 0);
    EXPECT_EQ(WatcherCount(*shared), 0);
}

// Destroyed first, a shared child takes only its own item out of the holder: unlike a linked
// one, not the holder's other children of its id.
TEST(Container, SharedChildDestroyedFirstLeavesItsHoldersAndOnlyThem)
{
    int deaths = 0;
    tcontainer first(1), second(2);
    first.AddOwned(new Tracked(5, &deaths));
    auto* child = new Tracked(5, &deaths);
    first.AddShared(child);
    second.AddShared(child);
    // Watchers are counted per item, not per holder: one in first and two in second make three.
    second.AddShared(child);
    EXPECT_EQ(WatcherCount(*child), 3);

    delete child;
    EXPECT_EQ(deaths, 1);
    // The owned child of first also has id 5 and must survive, so the removal has to go by the
    // object and not by its id.
    EXPECT_EQ(first.ChildCount, 1);
    EXPECT_NE(first.Find(5), nullptr);
    EXPECT_EQ(second.ChildCount, 0);
    EXPECT_EQ(second.Children->Head, nullptr);
}

TEST(Container, NullAndUnwatchFaultsLeaveTheListsAlone)
{
    tcontainer root(0);
    int deaths = 0;
    root.AddOwned(new Tracked(1, &deaths));
    EXPECT_EQ(MessageOf([&] { root.AddOwned(nullptr); }), "NIL WAS ADDED");
    EXPECT_EQ(MessageOf([&] { root.AddShared(nullptr); }), "NIL WAS ADDED");
    EXPECT_EQ(MessageOf([&] { root.AddLinked(nullptr); }), "NIL WAS ADDED");
    // A refused add must happen before anything is changed, so both the counter and the list still
    // show one child.
    EXPECT_EQ(root.ChildCount, 1);
    EXPECT_EQ(root.Children->Count, 1);

    tcontainer other(9);
    // Unwatch throws when the given container is not among the watchers. One Watch therefore pays
    // for exactly one Unwatch, and the second throws again.
    EXPECT_EQ(MessageOf([&] { root.Unwatch(&other); }), "ADDP PROTECTION FAULT");
    root.Watch(&other);
    root.Unwatch(&other);
    EXPECT_EQ(MessageOf([&] { root.Unwatch(&other); }), "ADDP PROTECTION FAULT");
}

TEST(Container, MoveToTailNoOps)
{
    struct Case {
        const char* name;
        std::vector<std::int16_t> ids;  // added in this order, so the list holds them reversed
        std::int16_t move;
    };
    const Case cases[] = {
        {"one child", {4}, 4},
        {"id of the last child", {1, 2, 3}, 1},
        {"id no child has", {1, 2, 3}, 9},
        {"empty", {}, 1},
    };
    for (const Case& c : cases) {
        int deaths = 0;
        tcontainer root(0);
        for (auto id : c.ids)
            root.AddOwned(new Tracked(id, &deaths));
        const auto before = ChildrenOf(root);
        // With ids 1, 2, 3 added the list reads 3, 2, 1, so id 1 is at the tail already and
        // nothing may move.
        MoveToTail(&root, c.move);
        EXPECT_EQ(ChildrenOf(root), before) << c.name;
        EXPECT_EQ(root.ChildCount, static_cast<int>(c.ids.size())) << c.name;
    }
}

TEST(Container, MoveToTailMovesTheFirstMatchOnly)
{
    int deaths = 0;
    tcontainer root(0);
    for (std::int16_t id : {1, 2, 3, 2})
        root.AddOwned(new Tracked(id, &deaths));
    ASSERT_EQ(IdsOf(root), (std::vector<int>{2, 3, 2, 1}));
    // Two children have id 2, so the ids alone can't tell which one moved; the pointer kept here
    // can.
    const tcontainer* first = root.Find(2);
    MoveToTail(&root, 2);
    // The leading 2 goes behind the 1, while the second 2 keeps its place between 3 and 1.
    EXPECT_EQ(IdsOf(root), (std::vector<int>{3, 2, 1, 2}));
    EXPECT_EQ(ChildrenOf(root).back(), first);
    EXPECT_EQ(root.ChildCount, 4);
    EXPECT_EQ(root.Children->Count, 4);
}

TEST(Container, FreeIdFindsTheFirstGap)
{
    int deaths = 0;
    tcontainer root(0);
    for (std::int16_t id : {0, 1, 3})
        root.AddOwned(new Tracked(id, &deaths));
    // From 0 the ids 0 and 1 are taken, so 2 is the first gap. From 3 the search steps over 3 to
    // 4.
    EXPECT_EQ(FreeId(&root, 0, 10), 2);
    EXPECT_EQ(FreeId(&root, 3, 10), 4);
    // Without bounds the search starts at the lowest 16-bit id, so once -32768 is taken below, the
    // answer becomes -32767.
    EXPECT_EQ(FreeId(&root), -32768);
    EXPECT_EQ(FreeId(root.Children, 0, 10), 2);

    root.AddOwned(new Tracked(-32768, &deaths));
    EXPECT_EQ(FreeId(&root), -32767);
    EXPECT_EQ(FirstFreeChild(&root, 0), 2);
    EXPECT_EQ(FirstFreeChild(&root, 3), 4);
}

TEST(Container, FreeIdFailures)
{
    int deaths = 0;
    tcontainer root(0);
    for (std::int16_t id : {0, 1, 3})
        root.AddOwned(new Tracked(id, &deaths));
    TLItem plain(5);
    const std::string none = "THERE ARE NO FREE IDS IN GIVEN OBJ or OBJ is invalid";
    // The text is the same for a range that is full (0 to 1), a range that is reversed (5 to 4)
    // and an item that is neither container nor list. Only null has its own message.
    EXPECT_EQ(MessageOf([&] { FreeId(&root, 0, 1); }), none);
    EXPECT_EQ(MessageOf([&] { FreeId(&root, 5, 4); }), none);
    EXPECT_EQ(MessageOf([&] { FreeId(&plain, 0, 10); }), none);
    EXPECT_EQ(MessageOf([&] { FreeId(nullptr, 0, 10); }), "NIL in getfid");

    root.AddOwned(new Tracked(32767, &deaths));
    // 32767 is the largest 16-bit id and is taken, so the next one would not fit; the search must
    // throw instead of wrapping round to -32768.
    EXPECT_THROW(FirstFreeChild(&root, 32767), std::out_of_range);
    EXPECT_EQ(FindSafe(static_cast<tcontainer*>(nullptr), 0), nullptr);
    EXPECT_EQ(FindSafe(&root, 3), root.Find(3));
}

TEST(Container, ClearKeepsTheListOfAnEmptyContainerAndReplacesAFullOne)
{
    int deaths = 0;
    tcontainer root(4);
    // Kept to show that clearing an empty container leaves the very same list in place. After the
    // second Clear the list is read through root again, since this pointer may no longer be valid.
    tlist* list = root.Children;
    root.Clear();
    EXPECT_EQ(root.Children, list);

    root.AddOwned(new Tracked(1, &deaths));
    root.AddOwned(new Tracked(2, &deaths));
    root.Clear();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(root.ChildCount, 0);
    EXPECT_EQ(root.Children->Count, 0);
    EXPECT_EQ(root.Children->Head, nullptr);
    // The list found after clearing still carries the container's own id.
    EXPECT_EQ(root.Children->Id, 4);
}

TEST(Container, ChildLinkedToTwoContainersLeavesBothWhenDestroyed)
{
    int deaths = 0;
    tcontainer first(1), second(2);
    first.AddOwned(new Tracked(8, &deaths));
    auto* child = new Tracked(5, &deaths);
    first.AddLinked(child);
    second.AddLinked(child);
    EXPECT_EQ(WatcherCount(*child), 2);

    // The containers still hold items that point to the child, so its destructor has to take them
    // out of both before the memory goes.
    delete child;
    EXPECT_EQ(first.Find(5), nullptr);
    EXPECT_EQ(second.Find(5), nullptr);
    EXPECT_EQ(first.ChildCount, 1);
    EXPECT_EQ(second.ChildCount, 0);

    // The result 1 shows that the earlier removal also brought the counter back to 0, and that id
    // 5 can be used again.
    EXPECT_EQ(second.AddOwned(new Tracked(5, &deaths)), 1);
    EXPECT_NE(second.Find(5), nullptr);
    EXPECT_NE(first.Find(8), nullptr);
}

TEST(Container, DestroyingTheLinkerLeavesTheChildWithOneWatcherFewer)
{
    int deaths = 0;
    // Declared before both containers, so it outlives them and its watcher list can be read after
    // each one goes.
    Tracked child(5, &deaths);
    auto keeper = std::make_unique<tcontainer>(2);
    keeper->AddLinked(&child);
    {
        tcontainer linker(1);
        linker.AddLinked(&child);
        EXPECT_EQ(WatcherCount(child), 2);
    }
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(WatcherCount(child), 1);
    // The count alone would not show whose entry was dropped; the one left must be that of keeper.
    EXPECT_EQ(static_cast<tptrLitem*>(child.Watchers->Head)->Target, keeper.get());
    keeper.reset();
    EXPECT_EQ(WatcherCount(child), 0);
}

// Each link adds its own item and its own watcher, and both orders of destruction must undo the
// two. The first block deletes the child before root, the second lets root go first. The three
// deaths are the two linked children and the owned 6.
TEST(Container, ObjectLinkedTwiceIntoOneContainer)
{
    int deaths = 0;
    {
        tcontainer root(0);
        auto* child = new Tracked(5, &deaths);
        root.AddLinked(child);
        root.AddLinked(child);
        root.AddOwned(new Tracked(6, &deaths));
        EXPECT_EQ(WatcherCount(*child), 2);
        delete child;
        EXPECT_EQ(IdsOf(root), (std::vector<int>{6}));
    }
    {
        Tracked child(5, &deaths);
        {
            tcontainer root(0);
            root.AddLinked(&child);
            root.AddLinked(&child);
        }
        EXPECT_EQ(WatcherCount(child), 0);
    }
    EXPECT_EQ(deaths, 3);
}

TEST(Container, LinkWhoseWatcherWasDroppedByHandIsReleasedQuietly)
{
    int deaths = 0;
    Tracked child(5, &deaths);
    {
        tcontainer root(0);
        root.AddLinked(&child);
        // The link is now one-sided: root still has its item, but the child no longer knows root.
        // Unwatch throws for an unknown watcher, and that must not escape from root's destructor,
        // where it would end the program.
        child.Unwatch(&root);
        EXPECT_EQ(WatcherCount(child), 0);
    }
    EXPECT_EQ(WatcherCount(child), 0);
    EXPECT_EQ(deaths, 0);
}

TEST(Container, ChildWhoseIdChangedAfterLinkingStillLeaves)
{
    int deaths = 0;
    tcontainer root(0);
    root.AddOwned(new Tracked(7, &deaths));
    auto* child = new Tracked(5, &deaths);
    root.AddLinked(child);
    // The child entered root under id 5. If its destructor looked for items by the current id, 9,
    // the old item would stay behind and point to freed memory.
    child->Id = 9;
    delete child;
    EXPECT_EQ(root.Find(5), nullptr);
    EXPECT_NE(root.Find(7), nullptr);
    EXPECT_EQ(root.ChildCount, 1);
    EXPECT_EQ(deaths, 1);
}

// The same object has two items in root, one linked and one owned, and must be deleted once. This
// is tried through root's destructor and through Remove. Each pass ends two objects, the child and
// the 6, which makes four deaths.
TEST(Container, OwnedAndLinkedInOneContainerIsReleasedOnce)
{
    int deaths = 0;
    for (bool removeFirst : {false, true}) {
        tcontainer root(0);
        auto* child = new Tracked(5, &deaths);
        root.AddLinked(child);
        root.AddOwned(child);
        root.AddOwned(new Tracked(6, &deaths));
        if (removeFirst) {
            EXPECT_EQ(root.Remove(5), 1);
        }
    }
    EXPECT_EQ(deaths, 4);
}

TEST(Container, DestroyedLinkedChildTakesItsIdSharersAlong)
{
    int deaths = 0;
    tcontainer watcher(0);
    auto* obj = new tcontainer(3);
    obj->AddOwned(new Tracked(1, &deaths));
    watcher.AddLinked(obj);
    watcher.AddOwned(new Tracked(3, &deaths));  // shares the id, so it goes with obj
    watcher.AddOwned(new Tracked(4, &deaths));
    delete obj;
    // obj itself is no Tracked and is not counted. The two deaths are its own child 1 and the
    // watcher's 3, while 4 lives on.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(IdsOf(watcher), (std::vector<int>{4}));
}
