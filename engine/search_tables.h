#pragma once
#include <memory>

class BoundTable;
class SearchPool;
struct ParallelState;
struct ExpertState;
struct ParallelStateDelete {
    void operator()(ParallelState* state) const;
};
struct ExpertStateDelete {
    void operator()(ExpertState* state) const;
};

// What the computer's searches keep from move to move: the pool's threads, the fast search's bounds, the state of
// the root loop shared out over the threads, and the expert's table and searchers. An engine owns one (a hint's
// or an analysis's copy its own), so two searches that run at once share nothing. Each part is made when first
// asked for, or by Reserve; one search at a time uses them.
class TSearchTables {
public:
    TSearchTables();
    ~TSearchTables();
    TSearchTables(const TSearchTables&) = delete;
    TSearchTables& operator=(const TSearchTables&) = delete;

    SearchPool& Pool();
    BoundTable& Bounds();
    ParallelState& Parallel();
    ExpertState& Expert();
    // Everything a search on that many threads uses, made now, so that no move allocates it.
    void Reserve(int threads);

private:
    std::unique_ptr<SearchPool> pool_;
    std::unique_ptr<BoundTable> bounds_;
    std::unique_ptr<ParallelState, ParallelStateDelete> parallel_;
    std::unique_ptr<ExpertState, ExpertStateDelete> expert_;
};

// Made by the searches that own their layout.
ParallelState* NewParallelState();
ExpertState* NewExpertState();
// The expert's table, which is large, made before its first move.
void AllocateExpertTable(ExpertState& state);
