/*
 * Links items, and keeps live cursors valid while items leave. Removal goes through Unlink, which
 * moves cursors on and lowers Count. InsertItem adds at the head, so FindItem meets the newest of
 * several equal ids first, while Append adds at the tail.
 */
#include "tlist.h"

tlist::Cursor::Cursor(tlist& list) : item(list.Head), list_(&list), outer_(list.cursors_)
{
    list.cursors_ = this;
}

tlist::Cursor::~Cursor()
{
    if (!list_)
        return;
    // Searched for rather than popped, so cursors may end in any order.
    for (Cursor** c = &list_->cursors_; *c; c = &(*c)->outer_)
        if (*c == this) {
            *c = outer_;
            break;
        }
}

tlist::~tlist()
{
    DestroyAll();
    for (Cursor* c = cursors_; c; c = c->outer_) {
        // A cleared list_ keeps the cursor's destructor away from the destroyed list.
        c->item = nullptr;
        c->list_ = nullptr;
    }
}

TLItem* tlist::FindItem(std::int16_t id)
{
    for (TLItem* i = Head; i; i = i->Next)
        if (i->Id == id)
            return i;
    return nullptr;
}

void tlist::RemoveItems(std::int16_t id)
{
    // One at a time, searching again from the head: destroying an item may remove others.
    while (TLItem* item = FindItem(id)) {
        Unlink(item);
        delete item;
    }
}

void tlist::InsertItem(TLItem* item)
{
    if (!item)
        return;
    item->Next = Head;
    Head = item;
    ++Count;
}

void tlist::ClearItems()
{
    DestroyAll();
}

void tlist::DestroyAll()
{
    while (TLItem* item = Head) {
        Unlink(item);
        delete item;
    }
    Count = 0;
}

TLItem* tlist::Last() const
{
    TLItem* last = Head;
    while (last && last->Next)
        last = last->Next;
    return last;
}

void tlist::Unlink(TLItem* item)
{
    for (TLItem** link = &Head; *link; link = &(*link)->Next) {
        if (*link != item)
            continue;
        // Must come before item->Next is cleared below, or a cursor standing on the item would end
        // its walk early.
        for (Cursor* c = cursors_; c; c = c->outer_)
            if (c->item == item)
                c->item = item->Next;
        *link = item->Next;
        item->Next = nullptr;
        --Count;
        return;
    }
}

void tlist::Append(TLItem* item)
{
    item->Next = nullptr;
    if (TLItem* last = Last())
        last->Next = item;
    else
        Head = item;
    ++Count;
}
