/*
 * Wakes sleeping workers for one job at a time. Run sets the job and its counts under mutex_,
 * raises generation_ so that each worker can tell a new run from the last, does part 0 itself and
 * waits for pending_ to reach 0.
 */
#include "search_pool.h"

#include <algorithm>

SearchPool::~SearchPool()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
        t.join();
}

void SearchPool::Reserve(int threads)
{
    threads = std::clamp(threads, 1, MaxThreads);
    const std::lock_guard lock(mutex_);
    while (static_cast<int>(workers_.size()) < threads - 1) {
        const int index = static_cast<int>(workers_.size()) + 1;
        // A new worker waits for the next run, not the one already done.
        workers_.emplace_back([this, index, seen = generation_] { Work(index, seen); });
    }
}

void SearchPool::Run(int threads, SearchJob& job)
{
    threads = std::clamp(threads, 1, MaxThreads);
    if (threads == 1) {
        job.Run(0);
        return;
    }
    const std::lock_guard run(runMutex_);
    Reserve(threads);
    {
        const std::lock_guard lock(mutex_);
        job_ = &job;
        wanted_ = threads;
        // Counts only the workers that take part: with 7 workers and a run of 4, indices 1 to 3
        // work and 4 to 7 go back to waiting without touching it.
        pending_ = threads - 1;
        ++generation_;
    }
    wake_.notify_all();
    job.Run(0);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
}

void SearchPool::Work(int index, std::uint64_t seen)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
        if (quit_)
            return;
        seen = generation_;
        if (index >= wanted_)
            continue;
        SearchJob* const job = job_;
        // The job runs unlocked, or the workers would take turns instead of running together.
        lock.unlock();
        job->Run(index);
        lock.lock();
        if (--pending_ == 0)
            finished_.notify_one();
    }
}

int SearchThreadCount(int requested)
{
    // hardware_concurrency may return 0 when the count is unknown; the clamp below makes that 1.
    if (requested > 0)
        return std::min(requested, SearchPool::MaxThreads);
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, SearchPool::MaxThreads);
}
