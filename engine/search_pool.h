#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// What a search hands the pool: its part for one thread of the run.
class SearchJob {
public:
    virtual void Run(int index) = 0;

protected:
    ~SearchJob() = default;
};

// The worker threads of the computer's searches, started once and kept by the search tables that own them: a
// search hands them a job instead of starting threads, so that a move allocates nothing once the pool has grown
// to size.
class SearchPool {
public:
    static constexpr int MaxThreads = 64;

    SearchPool() = default;
    ~SearchPool();
    SearchPool(const SearchPool&) = delete;
    SearchPool& operator=(const SearchPool&) = delete;

    // Runs job.Run(index) for index 0..threads-1, index 0 on the calling thread, and returns when all have
    // finished. One run at a time; a second caller waits for the first.
    void Run(int threads, SearchJob& job);
    // Starts the workers a run of that many threads needs (Run does it too, the first time).
    void Reserve(int threads);

private:
    void Work(int index, std::uint64_t seen);

    std::mutex runMutex_; // one run at a time
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::vector<std::thread> workers_; // worker i runs index i + 1
    std::uint64_t generation_ = 0;
    int wanted_ = 0;  // indices of the current run
    int pending_ = 0; // workers of the current run still busy
    SearchJob* job_ = nullptr;
    bool quit_ = false;
};

// The thread count a search uses when asked for `requested` (0: the machine's cores).
int SearchThreadCount(int requested);
