#include "animator_fixture.h"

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
