#pragma once
#include "board2d.h"
#include "hint_search.h"

#include <QObject>

#include <memory>
#include <optional>

class TGkuvek;

// The hint of the board tabs: one search at a time on its own thread, for the position in play when it was asked
// for. The search's end is queued to this object by name, so that nothing of ours crosses inside Qt's queue: the
// search's own flag hands the move over. Found tells the window on its own thread.
class TBoardHint final : public QObject {
    Q_OBJECT
public:
    explicit TBoardHint(QObject* parent = nullptr) : QObject(parent) {}

    // A search for the position in play; one that ran before goes.
    void Ask(const TGkuvek& game);
    bool Searching() const { return search_ && !search_->Ready(); }
    // Ends a search for a position the game has left: it is of no use, and would keep the expert's search from a
    // computer.
    void DropStale(const TGkuvek& game);
    // The found move, once, while the game is still where it was asked for and a human is to move there.
    std::optional<TFramedMove> Take(const TGkuvek& game);
    // Ends any search (waiting for its thread).
    void End() { search_.reset(); }

signals:
    void Found();

private:
    Q_INVOKABLE void SearchEnded() { emit Found(); }

    std::unique_ptr<THintSearch> search_;
};
