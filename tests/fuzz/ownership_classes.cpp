// The classes the ownership fuzzer builds trees of: one entry each. Every read of the input is a
// statement of its own, so that an input replays the same under any compiler.
#include "animators.h"
#include "effects.h"
#include "ownership_input.h"
#include "scene.h"

#include <iterator>
#include <vector>

namespace {

// Gives a mover its flags and a running move, then returns it as tglobj*, so that a table lambda
// ending in this call gets the return type OwnershipClass::make needs. Past the end of the input
// each read gives 0: d is then -1, ax -90, az -400 and the duration 0.
tglobj* Started(tglMover* mover, FuzzInput& in)
{
    mover->AutoFree = in.Below(2);
    mover->Visible = in.Below(2);
    const float d = in.Between(-1, 1);
    const float ax = in.Between(-90, 90);
    const float az = in.Between(-400, 400);
    mover->StartMove(d, -d, d / 2, ax, 0, az, in.Duration());
    return mover;
}

// Draws three colour parts and a ColorMode of 0 to 15, four bytes in all. Red and green go through
// locals because C++ leaves the order of argument evaluation open; blue may stay in the call as
// its only read.
tglobj* Colored(tglobj* obj, FuzzInput& in)
{
    const float r = in.Between(0, 1);
    const float g = in.Between(0, 1);
    obj->SetColor(r, g, in.Between(0, 1), 1);
    obj->ColorMode = static_cast<std::uint8_t>(in.Below(16));
    return obj;
}

// The failing handler. The tglHandler and tglOnDestroy entries choose from the input between it
// and Quiet, which returns normally.
void Fault(tglHandler&)
{
    throw SceneError("NIL IS DEMOLISHED");
}

void Quiet(tglHandler&) {}

// The root, or none: the object itself then.
tglobj* Host(FuzzInput& in)
{
    // The fuzz target sets OwnershipHost before it makes the first object and clears it only after
    // deleting the tree.
    return in.Below(2) ? OwnershipHost : nullptr;
}

// Fits any comet class with this constructor and StartMove. An instance already has the signature
// of OwnershipClass::make, so the table names it without a lambda.
template <class Comet>
tglobj* Launched(FuzzInput& in, std::int16_t id)
{
    const float radius = in.Between(0, 1);
    auto* comet = new Comet(id, 0, 0, 0, radius, Host(in));
    Colored(comet, in);
    const float v = in.Between(-20, 20);
    // One draw sets all three parts: v = 20 gives 5, -2.5 and 20.
    comet->StartMove(v / 4, -v / 8, v, 0, 0, 0, in.Duration());
    return comet;
}

// A morph of 3 x 3 points with up to three key shapes, now and then one of other counts.
tglobj* Morph(FuzzInput& in, std::int16_t id)
{
    auto* morph = new tglNURBSMorph(id, 0, 0, 0, 3, 3);
    // Below is read once, for 0 to 3 key shapes. k counts down and is also the shape's id, so
    // three shapes get the ids 3, 2 and 1, which lie among the small ids that Remove and Renumber
    // draw.
    for (int k = in.Below(4); k > 0; --k) {
        const int rows = in.Below(4) ? 3 : 4;
        std::vector<GLfloat> net(static_cast<std::size_t>(rows) * 3 * 3);
        // Nine floats make a row of three points: i % 3 is the coordinate and i / 9 the row. For i
        // = 13 that is 1 + 1 = 2, moved by at most 0.5 either way.
        for (std::size_t i = 0; i < net.size(); ++i)
            net[i] = static_cast<GLfloat>(i % 3) + static_cast<GLfloat>(i / 9) + in.Between(-0.5f, 0.5f);
        morph->AddOwned(new tglNURBSCurve(static_cast<std::int16_t>(k), 0, 0, 0, rows, 3, net));
    }
    // The morph starts after its shapes are added, and may start with none at all.
    if (in.Below(2)) {
        const bool loop = in.Below(2);
        morph->StartMorph(loop, in.Duration());
    }
    if (in.Below(2))
        Colored(morph, in);
    return morph;
}

}  // namespace

// The fuzz target picks an entry by a byte modulo the count, so adding, removing or reordering
// entries changes what a saved input builds; so does changing the reads inside one. The lambdas
// capture nothing, as they must to convert to plain function pointers.
const OwnershipClass OwnershipClasses[] = {
    {"tglobj", [](FuzzInput&, std::int16_t id) -> tglobj* { return new tglobj(id, 0, 0, 0); }},
    {"tglsphere", [](FuzzInput& in, std::int16_t id) { return Colored(new tglsphere(id, 0, 0, 0, in.Between(0, 1)), in); }},
    {"tglcube", [](FuzzInput& in, std::int16_t id) { return Colored(new tglcube(id, 0, 0, 0, in.Between(0, 2)), in); }},
    {"tglMover", [](FuzzInput& in, std::int16_t id) { return Started(new tglMover(id, 0, 0, 0), in); }},
    {"tglVmover", [](FuzzInput& in, std::int16_t id) { return Started(new tglVmover(id, 0, 0, 0), in); }},
    {"tgljumper", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         auto* jumper = new tgljumper(id, 0, 0, 0);
         Started(jumper, in);
         // Caught here so that the new object still reaches the caller; an exception leaving the
         // lambda would lose the pointer before AddOwned gets it.
         try {
             jumper->SetJumpHeight(0, in.Between(0, 2), 0);
         } catch (const SceneError&) {
             // A jump of no duration stays idle.
         }
         return jumper;
     }},
    {"tglWaiter", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         // The span begins at the current scene time and lasts 0 to 2 s, so it may be empty.
         auto* waiter = new tglWaiter(id, SceneTime, SceneTime + in.Duration());
         waiter->DieAtEnd = in.Below(2);
         return waiter;
     }},
    {"tglHandler", [](FuzzInput& in, std::int16_t id) -> tglobj* { return new tglHandler(id, in.Below(2) ? Fault : Quiet); }},
    {"tglOnDestroy", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         switch (in.Below(3)) {
         case 0: return new tglOnDestroy(id, nullptr);
         case 1: return new tglOnDestroy(id, Quiet);
         default: return new tglOnDestroy(id, Fault);
         }
     }},
    {"tglblinker", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         const float r = in.Between(0, 1);
         const float g = in.Between(0, 1);
         auto* b = new tglblinker(id, r, g, 1, 1, in.Period());
         b->MinLevel = in.Between(0, 1);
         return b;
     }},
    {"tglemifader", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         const float g = in.Between(0, 1);
         auto* f = new tglemifader(id, 1, g, 0, 1, in.Period());
         f->AutoFree = in.Below(2);
         return f;
     }},
    {"tglEnhBlinker", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         auto* b = new tglEnhBlinker(id, 0.1f, 0.1f, 1, 0.5f, in.Period());
         b->MinLevel = 0.3f;
         b->Visible = in.Below(2);
         return b;
     }},
    {"tglrecolorer", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         auto* r = new tglrecolorer(id);
         r->AutoFree = in.Below(2);
         const float red = in.Between(0, 1);
         const float green = in.Between(0, 1);
         const float blue = in.Between(0, 1);
         r->StartRecolor(red, green, blue, 1, in.Duration());
         // Half the time the start is put 0 to 2 s ahead of the clock, with LastTime kept equal to
         // it.
         if (in.Below(2))
             r->StartTime = r->LastTime = SceneTime + in.Duration();
         return r;
     }},
    {"tglAnYcolor", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         const double d = in.Duration();
         const float lo = in.Between(0, 1);
         // Adding to lo keeps hi from falling below it; hi can reach 2.
         const float hi = lo + in.Between(0, 1);
         return new tglAnYcolor(id, d, lo, hi);
     }},
    {"tglresizer", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         auto* r = new tglresizer(id);
         r->AutoFree = in.Below(2);
         const float size = in.Between(0, 3);
         r->StartResize(size, in.Duration());
         if (in.Below(2))
             r->StartTime = r->LastTime = SceneTime + in.Duration();
         return r;
     }},
    {"tglshaker", [](FuzzInput& in, std::int16_t id) { return Started(new tglshaker(id, 0, 0, 0), in); }},
    {"tglAnyMove", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         const float r = in.Between(0, 2);
         auto* m = new tglAnyMove(id, {r, r, r, 10 * r, 10 * r, 10 * r}, in.Duration());
         m->Visible = in.Below(2);
         return m;
     }},
    {"tglSpeedPoint", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         auto* p = new tglSpeedPoint(id, 0, 0, 0, 1 + in.Below(4));
         if (in.Below(2))
             Colored(p, in);
         return Started(p, in);
     }},
    {"tglStarsPlane", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         // Gives -4 to 19, so that negative and zero counts are tried too.
         const int count = in.Below(24) - 4;
         const float w = in.Between(0, 10);
         return Colored(new tglStarsPlane(id, 0, 0, 0, count, w, in.Between(0, 10)), in);
     }},
    {"tglComet", Launched<tglComet>},
    {"tglExpComet", Launched<tglExpComet>},
    {"tglExplosion", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         const float g = in.Between(0, 1);
         const float size = in.Between(0, 2);
         return new tglExplosion(id, 0, 0, 0, 1, g, 0, 1, size, in.Period());
     }},
    {"tglFlame", [](FuzzInput& in, std::int16_t id) -> tglobj* {
         const float radius = in.Below(4) ? in.Between(0, 1) : 0;
         // A quarter of 0.25 to 2 s, so the interval stays above zero.
         const double interval = in.Period() / 4;
         auto* flame = new tglFlame(id, 0, 0, 0, radius, interval, Host(in));
         // Gives -1 to 4, again with a negative and a zero count.
         flame->ParticleCount = in.Below(6) - 1;
         return Colored(flame, in);
     }},
    {"tglNURBSMorph", Morph},
};

// Counted here because the header declares the array without a bound, which std::size cannot take.
const std::size_t OwnershipClassCount = std::size(OwnershipClasses);
