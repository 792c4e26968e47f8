// Builds, changes, animates and frees random scene trees of every class in OwnershipClasses:
// children owned, shared or linked, removed, cleared, renumbered and moved to the tail, the clock
// stepped forwards and sometimes back, frames rendered. Every frame must leave both GL stacks as
// it found them, raise no GL error and leave no NaN in the tree; the sanitizers watch the rest.
#include "animators.h"
#include "egl_context.h"
#include "ownership_input.h"
#include "scene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t MaxObjects = 32;
constexpr int MaxLinks = 6;
constexpr int MaxOps = 160;
// A linked child that is destroyed removes every child of its id from the containers that link
// it, owned ones too, which may be an ancestor of the container being cleared. So objects that
// may be linked carry ids of their own, from here on, and Renumber keeps to the small ids.
constexpr std::int16_t Linkable = 100;

[[noreturn]] void Fail(const char* what, unsigned code = 0)
{
    std::fprintf(stderr, "ownership fuzz: %s (0x%x)\n", what, code);
    std::abort();
}

void Children(tglobj* obj, std::vector<tglobj*>& out)
{
    for (TLItem* i = obj->Children->Head; i; i = i->Next)
        if (auto* child = dynamic_cast<tglobj*>(static_cast<tptrLitem*>(i)->Target))
            out.push_back(child);
}

// Every object the tree reaches, by ownership or link, each once.
std::vector<tglobj*> Reachable(tglobj* root)
{
    std::vector<tglobj*> order{root}, next;
    std::unordered_set<tglobj*> seen{root};
    for (std::size_t k = 0; k < order.size(); ++k) {
        next.clear();
        Children(order[k], next);
        for (tglobj* c : next)
            if (seen.insert(c).second)
                order.push_back(c);
    }
    return order;
}

bool Reaches(tglobj* from, tglobj* to)
{
    for (tglobj* obj : Reachable(from))
        if (obj == to)
            return true;
    return false;
}

bool Finite(tglobj& obj)
{
    for (GLfloat v : obj.Pose())
        if (!std::isfinite(v))
            return false;
    for (GLfloat v : obj.Color)
        if (!std::isfinite(v))
            return false;
    if (auto* r = dynamic_cast<iGLResizeable*>(&obj); r && !std::isfinite(r->GetSize()))
        return false;
    return true;
}

struct Depths {
    GLint modelview = 0, attrib = 0;
    bool operator==(const Depths&) const = default;
};

Depths Current()
{
    Depths d;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d.modelview);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &d.attrib);
    return d;
}

// What the frame does after Render: a kept destructor fault goes to the error box.
void ShowPendingError()
{
    try {
        ThrowPendingError();
    } catch (const std::exception&) {
    }
}

void Frame(tglobj* root)
{
    const Depths before = Current();
    root->Render();
    if (!(Current() == before))
        Fail("a render left a GL stack changed");
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Fail("a render raised a GL error", error);
    ShowPendingError();
    for (tglobj* obj : Reachable(root))
        if (!Finite(*obj))
            Fail("NaN or infinity in the tree");
}

bool StartGL()
{
    static const bool ok = [] {
        static EglContext context;
        StartSceneLibrary();
        return context.Ok();
    }();
    return ok;
}

}  // namespace

tglobj* OwnershipHost = nullptr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!StartGL())
        Fail("no surfaceless EGL context");
    FuzzInput in(data, size);
    InputRandom random(in);
    SceneTime = 46000.5;
    const Depths base = Current();
    auto* root = new tglobj(0, 0, 0, 0);
    OwnershipHost = root;
    int links = 0;
    for (int op = 0; op < MaxOps && !in.Empty(); ++op) {
        const std::vector<tglobj*> live = Reachable(root);
        const auto pick = [&] { return live[in.Below(static_cast<int>(live.size()))]; };
        switch (in.Below(11)) {
        case 0:
            if (live.size() < MaxObjects) {
                tglobj* holder = pick();
                const OwnershipClass& made = OwnershipClasses[in.Below(static_cast<int>(OwnershipClassCount))];
                const std::int16_t id = in.Below(2) ? in.Id() : static_cast<std::int16_t>(Linkable + op);
                holder->AddOwned(made.make(in, id));
            }
            break;
        case 1: {
            tglobj* holder = pick();
            tglobj* child = pick();
            // No cycles: a linked ancestor would be drawn inside itself for ever.
            if (links < MaxLinks && child->Id >= Linkable && !Reaches(child, holder)) {
                if (in.Below(2))
                    holder->AddShared(child);
                else
                    holder->AddLinked(child);
                ++links;
            }
            break;
        }
        case 2: {
            tglobj* holder = pick();
            const std::int16_t small = in.Id();
            TLItem* child = holder->Children->Head;
            // Either a small id or the id of one of the holder's children.
            for (int skip = in.Below(4); child && skip > 0; --skip)
                child = child->Next;
            holder->Remove(child && in.Below(2) ? child->Id : small);
            break;
        }
        case 3:
            pick()->Clear();
            break;
        case 4: {
            tglobj* holder = pick();
            const std::int16_t from = in.Id();
            const std::int16_t to = in.Id();
            Renumber(holder, from, to);
            break;
        }
        case 5: {
            tglobj* holder = pick();
            MoveToTail(holder, in.Id());
            break;
        }
        case 6:
            SceneTime += in.Below(9) * 0.25 * Second;
            break;
        case 7:
            SceneTime -= in.Below(9) * 0.25 * Second;
            break;
        case 8:
            Frame(root);
            break;
        case 9:
            if (tglobj* obj = pick(); obj != root)
                obj->Dying = true;
            break;
        default:
            if (tglobj* obj = pick(); obj != root)
                obj->Visible = !obj->Visible;
            break;
        }
        ShowPendingError();
    }
    Frame(root);
    delete root;
    OwnershipHost = nullptr;
    ShowPendingError();
    if (!(Current() == base))
        Fail("the stacks are not back at their start");
    if (glGetError() != GL_NO_ERROR)
        Fail("a GL error after the tree was freed");
    return 0;
}
