/*
 * Builds each part of the search state on first request and returns the same object from then on,
 * so references stay valid until destruction. The null checks take no lock.
 */
#include "search_tables.h"

#include "bound_table.h"
#include "search_pool.h"

TSearchTables::TSearchTables() = default;

// The pool's workers are joined before the tables they searched go.
TSearchTables::~TSearchTables() { pool_.reset(); }

SearchPool& TSearchTables::Pool()
{
    if (!pool_)
        pool_ = std::make_unique<SearchPool>();
    return *pool_;
}

BoundTable& TSearchTables::Bounds()
{
    if (!bounds_)
        bounds_ = std::make_unique<BoundTable>();
    return *bounds_;
}

ParallelState& TSearchTables::Parallel()
{
    // make_unique cannot supply a custom deleter, so the raw pointer goes straight into reset.
    if (!parallel_)
        parallel_.reset(NewParallelState());
    return *parallel_;
}

ExpertState& TSearchTables::Expert()
{
    if (!expert_)
        expert_.reset(NewExpertState());
    return *expert_;
}

void TSearchTables::Reserve(int threads)
{
    Pool().Reserve(threads);
    // Called only to create the part; the returned reference is dropped.
    Bounds();
    Parallel();
    AllocateExpertTable(Expert());
}
