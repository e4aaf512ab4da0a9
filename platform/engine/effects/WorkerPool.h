#pragma once
// Threads kept for an effect's lifetime that run the independent pieces of
// its work side by side: task(slot, index) for every index below count.
// The caller takes part as slot 0 and the idle workers join as slots 1, 2...
// up to the run's limit, so a task may spread work of its own over the same
// pool (a channel's segments within the channels), and the work gets done
// even when every worker is busy. Slots let each participant keep scratch
// of its own; which slot runs which index varies from run to run, so the
// result must not depend on it.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace audiocore {

class WorkerPool
{
public:
    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    // The most threads a run uses, the caller's among them (0, the
    // default: as many as the processor has).
    void SetThreadCount(std::size_t count) { m_limit = count; }
    std::size_t ThreadCount() const;

    using Task = std::function<void(std::size_t slot, std::size_t index)>;
    // Returns when every index has run. An exception that a task throws
    // skips the indices not yet started and is thrown again here. Fewer
    // threads where no more can be had.
    void Run(std::size_t count, const Task& task);

private:
    struct Job
    {
        const Task* task = nullptr;
        std::size_t count = 0, slots = 0;
        std::atomic<std::size_t> next = 0;
        // Guarded by the pool's mutex: the slots handed out (the caller's
        // included), the workers still in the job, the first exception.
        std::size_t joined = 1, running = 0;
        std::exception_ptr failure;
        std::condition_variable done;
    };
    // Starts the workers the first time they are wanted; false when none
    // could be had.
    bool HaveWorkers();
    void Work();
    Job* OpenJob() const;
    void RunIndices(Job& job, std::size_t slot);

    std::size_t m_limit = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    std::vector<std::thread> m_workers;
    std::vector<Job*> m_jobs;
    bool m_started = false, m_stopping = false;
};

} // namespace audiocore
