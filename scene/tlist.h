#pragma once
#include <cstdint>

// An item of a singly linked list: its successor and a small id that need not be unique.
class TLItem {
public:
    TLItem* Next = nullptr;
    std::int16_t Id = 0;

    explicit TLItem(std::int16_t id = 0) : Id(id) {}
    TLItem(const TLItem&) = delete;
    TLItem& operator=(const TLItem&) = delete;
    virtual ~TLItem() = default;
};

// A list that owns its items. Destroying an item can run arbitrary code (an owned scene object
// going away withdraws itself from other lists, possibly this one), so every removal unlinks an
// item before destroying it, and walks that must survive such removals use a Cursor.
class tlist : public TLItem {
public:
    TLItem* Head = nullptr;
    std::int16_t Count = 0;

    // A position in the list that removals keep valid: when the item it stands on is unlinked,
    // it moves on to that item's successor; when the list itself is destroyed, it ends.
    class Cursor {
    public:
        explicit Cursor(tlist& list);
        ~Cursor();
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;

        TLItem* item = nullptr;

    private:
        friend class tlist;
        tlist* list_;
        Cursor* outer_;
    };

    explicit tlist(std::int16_t id = 0) : TLItem(id) {}
    ~tlist() override;

    virtual TLItem* FindItem(std::int16_t id);
    virtual void RemoveItems(std::int16_t id);
    virtual void InsertItem(TLItem* item);
    virtual void ClearItems();

    TLItem* Last() const;
    // Takes the item out of the list without destroying it; the caller then owns it.
    void Unlink(TLItem* item);
    void Append(TLItem* item);

private:
    void DestroyAll();
    Cursor* cursors_ = nullptr;
};
