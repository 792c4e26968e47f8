/*
 * Compiles the geometry of shapes into display lists and keeps count of the shapes that share one.
 * Rebuild lets the old list go, opens a new one, has Build emit into it and closes it; Draw then
 * just replays the result. Assign makes a shape a further holder of another's list, and FreeList
 * either lowers the count or deletes the list. The counts sit in one table for the whole program,
 * keyed by list name.
 */
#include "display_lists.h"

#include <unordered_map>

namespace {

// Holders beyond the first, per shared list name; a name absent here has one holder.
std::unordered_map<GLuint, int>& ExtraHolders()
{
    static std::unordered_map<GLuint, int> holders;
    return holders;
}

}  // namespace

tgllist::tgllist(std::int16_t id, GLfloat x, GLfloat y, GLfloat z) : tglassigner(id, x, y, z)
{
    // During this constructor virtual calls reach tgllist's own versions, so the list compiled
    // here is empty. A subclass with its own Build has to call Rebuild itself, as tglARROW does.
    Rebuild();
}

tgllist::tgllist(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, const tglobj& source) : tgllist(id, x, y, z)
{
    tgllist::Assign(source);
}

tgllist::tgllist(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, Unbuilt) : tglassigner(id, x, y, z) {}

tgllist::~tgllist()
{
    if (!SharedList)
        FreeList();
}

void tgllist::Draw()
{
    glCallList(ListId);
}

void tgllist::Build() {}

void tgllist::Assign(const tglobj& source)
{
    tglassigner::Assign(source);
    auto* other = dynamic_cast<const tgllist*>(&source);
    // Assigning a shape to itself must stop here, since FreeList below could delete the very list
    // about to be taken over.
    if (!other || other == this)
        return;
    FreeList();
    ListId = other->ListId;
    // A source that has let go still shows its old ListId, so both tests are needed before this
    // shape counts itself as a holder.
    holdsList_ = other->holdsList_ && glIsList(ListId);
    if (holdsList_)
        ++ExtraHolders()[ListId];
}

void tgllist::BeginList()
{
    FreeList();
    ListId = glGenLists(1);
    holdsList_ = true;
    glNewList(ListId, GL_COMPILE);
}

void tgllist::EndList()
{
    glEndList();
}

void tgllist::FreeList()
{
    // Rebuild lets go twice (its own FreeList and BeginList's); only the first may count, or
    // the second would delete a list another holder still draws.
    if (!holdsList_)
        return;
    holdsList_ = false;
    if (!glIsList(ListId))
        return;
    auto& holders = ExtraHolders();
    // With three holders the entry is 2: the first release makes it 1, the second erases it, and
    // the third finds no entry and deletes the list.
    if (auto shared = holders.find(ListId); shared != holders.end()) {
        if (--shared->second == 0)
            holders.erase(shared);
        return;
    }
    glDeleteLists(ListId, 1);
}

void tgllist::Rebuild()
{
    FreeList();
    BeginList();
    Build();
    EndList();
}

int tgllist::Holders(GLuint list)
{
    if (!glIsList(list))
        return 0;
    auto& holders = ExtraHolders();
    auto shared = holders.find(list);
    return 1 + (shared == holders.end() ? 0 : shared->second);
}

tglARROW::tglARROW(std::int16_t id, GLfloat x, GLfloat y, GLfloat z, GLfloat length, GLfloat radius)
    : tgllist(id, x, y, z, Unbuilt{}), Length(length), Radius(radius), quadric_(gluNewQuadric())
{
    Rebuild();
}

tglARROW::~tglARROW()
{
    // The compiled list does not refer to the quadric, so it may go before the base destructor
    // releases the list.
    gluDeleteQuadric(quadric_);
}

void tglARROW::Build()
{
    // With Length 2 and Radius 0.5 the shaft runs from z = -1 to 0, and the cone from radius 0.7
    // at 0 to its tip at 1. The push and pop are compiled in as well, so drawing leaves the
    // caller's matrix unchanged.
    glPushMatrix();
    glTranslatef(0, 0, -Length * 0.5f);
    // A disk faces +z by default; both disks close their part from behind, so they are turned to
    // face -z, and the orientation is set back for the sides.
    gluQuadricOrientation(quadric_, GLU_INSIDE);
    gluDisk(quadric_, 0, Radius, SphereSlices, 1);
    gluQuadricOrientation(quadric_, GLU_OUTSIDE);
    gluCylinder(quadric_, Radius, Radius, Length * 0.5f, SphereSlices, 1);
    glTranslatef(0, 0, Length * 0.5f);
    gluQuadricOrientation(quadric_, GLU_INSIDE);
    gluDisk(quadric_, 0, 1.4 * Radius, SphereSlices, 1);
    gluQuadricOrientation(quadric_, GLU_OUTSIDE);
    gluCylinder(quadric_, 1.4 * Radius, 0, Length * 0.5f, SphereSlices, 1);
    glPopMatrix();
}
