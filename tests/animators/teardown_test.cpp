#include "animator_fixture.h"

#include <functional>
#include <stdexcept>

namespace {

// A Clear with a side effect, overridden in a class and inherited by a subclass that again
// tears down in its own destructor, as every scene class with its own Clear does.
struct CountedClear : tglobj {
    explicit CountedClear(int* clears) : tglobj(1, 0, 0, 0), clears_(clears) {}
    ~CountedClear() override { Demolish(); }
    void Clear() override
    {
        ++*clears_;
        tglobj::Clear();
    }
    int* clears_;
};

struct DerivedClear : CountedClear {
    using CountedClear::CountedClear;
    ~DerivedClear() override { Demolish(); }
};

struct ThrowingClear : tglobj {
    ThrowingClear() : tglobj(2, 0, 0, 0) {}
    ~ThrowingClear() override { Demolish(); }
    void Clear() override { throw std::out_of_range("Range check error"); }
};

struct SetCounter : tglobj {
    SetCounter() : tglobj(3, 0, 0, 0) { tglobj::SetColor(0, 0, 0, 0); }
    void SetColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) override
    {
        ++sets;
        tglobj::SetColor(r, g, b, a);
    }
    int sets = 0;
};

}  // namespace

using Teardown = AnimatorGL;

TEST_F(Teardown, RunsOnceThroughEveryDestructor)
{
    int clears = 0;
    delete new DerivedClear(&clears);
    EXPECT_EQ(clears, 1);

    SetCounter child;
    {
        auto* recolorer = new tglrecolorer(5);
        recolorer->AddShared(&child);
        recolorer->StartRecolor(1, 1, 1, 1, Tick);
        tglobj root(0, 0, 0, 0);
        root.AddOwned(recolorer);
    }
    EXPECT_EQ(child.sets, 1);
}

TEST_F(Teardown, AFaultOfAClearInADestructorIsKeptForTheFrame)
{
    int deaths = 0;
    tglobj root(0, 0, 0, 0);
    auto* thrower = new ThrowingClear;
    thrower->AddOwned(new Probe(7, &deaths));
    root.AddOwned(thrower);
    root.AddOwned(new Probe(8, &deaths));
    root.Remove(2);
    // The object went and took its children with it; the sibling stayed.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(root.ChildCount, 1);
    EXPECT_THROW(ThrowPendingError(), std::out_of_range);
    EXPECT_FALSE(HasPendingError());
}

namespace {

// Every holder whose teardown or removal works on its children, each in the middle of its run.
struct SharingHolder {
    const char* name;
    std::function<tglobj*()> make;
};

const SharingHolder SharingHolders[] = {
    {"Mover",
     [] {
         auto* m = new tglMover(10, 0, 0, 0);
         m->StartMove(1, 0, 0, 0, 0, 0, Tick);
         return m;
     }},
    {"Jumper",
     [] {
         auto* j = new tgljumper(10, 0, 0, 0);
         j->StartMove(1, 0, 0, 0, 0, 0, Tick);
         j->SetJumpHeight(0, 0, 1);
         return j;
     }},
    {"Resizer",
     [] {
         auto* r = new tglresizer(10);
         r->StartResize(2, Tick);
         return r;
     }},
    {"Recolorer",
     [] {
         auto* r = new tglrecolorer(10);
         r->StartRecolor(1, 0, 0, 1, Tick);
         return r;
     }},
    {"Blinker", [] { return new tglblinker(10, 0, 0, 1, 1, Tick); }},
    {"EnhBlinker",
     [] {
         auto* b = new tglEnhBlinker(10, 0, 0, 1, 1, Tick);
         b->Visible = false;
         return b;
     }},
};

}  // namespace

// A chip owned by the scene and shared into an animator that the same root owns: the root frees
// its newest child first, so the chip goes before the animator's teardown lands, snaps or
// restores it. The animator must have forgotten it by then.
TEST_F(Teardown, AChildFreedByItsOwnerLeavesEverySharerFirst)
{
    for (const SharingHolder& holder : SharingHolders) {
        SCOPED_TRACE(holder.name);
        SceneTime = Now;
        int siblingDeaths = 0;
        {
            tglobj root(0, 0, 0, 0);
            tglobj* animator = holder.make();
            root.AddOwned(animator);
            // Owned by the animator, with the id of the chip: only the shared chip may go.
            animator->AddOwned(new Probe(5, &siblingDeaths));
            auto* chip = new tglsphere(5, 0, 0, 0, 1);
            chip->SetColor(0, 1, 0, 1);
            root.AddOwned(chip);
            animator->AddShared(chip);
            SceneTime = Now + Tick / 2;
            ASSERT_TRUE(RendersBalanced(root));
            ASSERT_EQ(animator->ChildCount, 2);

            root.Remove(5);
            EXPECT_EQ(animator->ChildCount, 1);
            EXPECT_NE(dynamic_cast<Probe*>(animator->Find(5)), nullptr);
            EXPECT_EQ(siblingDeaths, 0);
            EXPECT_TRUE(RendersBalanced(root));

            // Newer than the animator again, and left to the root's own teardown.
            auto* next = new tglsphere(6, 0, 0, 0, 1);
            next->SetColor(0, 1, 0, 1);
            root.AddOwned(next);
            animator->AddShared(next);
        }
        EXPECT_EQ(siblingDeaths, 1);
    }
}

// The holder going first, the shared child stays with nothing left that points at the holder.
TEST_F(Teardown, ASharerFreedFirstLeavesTheChildUnwatched)
{
    for (const SharingHolder& holder : SharingHolders) {
        SCOPED_TRACE(holder.name);
        SceneTime = Now;
        tglobj root(0, 0, 0, 0);
        auto* chip = new tglsphere(5, 0, 0, 0, 1);
        chip->SetColor(0, 1, 0, 1);
        root.AddOwned(chip);
        tglobj* animator = holder.make();
        animator->AddShared(chip);
        animator->AddShared(chip);
        root.AddOwned(animator);
        EXPECT_EQ(chip->Watchers->Count, 2);
        root.Remove(10);
        EXPECT_EQ(chip->Watchers->Count, 0);
        EXPECT_EQ(root.Find(5), chip);
        EXPECT_TRUE(chip->Visible);
        EXPECT_EQ(chip->Material, nullptr);
        EXPECT_TRUE(RendersBalanced(root));
    }
}
