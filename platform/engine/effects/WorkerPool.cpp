#include "effects/WorkerPool.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace audiocore {

namespace {

// The processors the process may run on, which are fewer than the
// machine's where it is held to some of them (an affinity mask set by the
// user or a job object, taskset, a container's share): more threads than
// that only take turns. Read once.
std::size_t ProcessorCount()
{
    static const std::size_t count = [] {
#ifdef _WIN32
        DWORD_PTR process = 0, system = 0;
        if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
            return std::size_t(std::popcount(std::uint64_t(process)));
#else
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
            return std::size_t(CPU_COUNT(&set));
#endif
        return std::size_t(std::max(1u, std::thread::hardware_concurrency()));
    }();
    return count;
}

} // namespace

class WorkerPool::Workers
{
public:
    Workers() = default;
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers();

    // The workers of the effects alive, made for the first of them.
    static std::shared_ptr<Workers> Shared();

    // task(slot, index) on up to `slots` participants, the caller's among
    // them.
    void Run(std::size_t count, std::size_t slots, const Task& task);

private:
    struct Job
    {
        const Task* task = nullptr;
        std::size_t count = 0, slots = 0;
        std::atomic<std::size_t> next = 0;
        // Guarded by the mutex: the slots handed out (the caller's
        // included), the workers still in the job, the first exception.
        std::size_t joined = 1, running = 0;
        std::exception_ptr failure;
        std::condition_variable done;
    };
    // Starts threads until there are as many as wanted (no more than the
    // processor has besides the caller's); false when none could be had.
    bool HaveThreads(std::size_t wanted);
    void Work();
    Job* OpenJob() const;
    void RunIndices(Job& job, std::size_t slot);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    std::vector<std::thread> m_threads;
    std::vector<Job*> m_jobs;
    bool m_cannotStart = false, m_stopping = false;
};

std::shared_ptr<WorkerPool::Workers> WorkerPool::Workers::Shared()
{
    static std::mutex mutex;
    static std::weak_ptr<Workers> shared;
    const std::lock_guard lock(mutex);
    std::shared_ptr<Workers> workers = shared.lock();
    if (!workers) {
        workers = std::make_shared<Workers>();
        shared = workers;
    }
    return workers;
}

WorkerPool::Workers::~Workers()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

// Threads are started as runs want them, so that a run over two channels
// does not start a thread for every processor.
bool WorkerPool::Workers::HaveThreads(std::size_t wanted)
{
    const std::lock_guard lock(m_mutex);
    wanted = std::min(wanted, ProcessorCount() - 1);
    try {
        while (!m_cannotStart && m_threads.size() < wanted)
            m_threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        m_cannotStart = true;
    }
    return !m_threads.empty();
}

// The oldest job that still has indices to hand out and room for another
// participant.
WorkerPool::Workers::Job* WorkerPool::Workers::OpenJob() const
{
    for (Job* job : m_jobs)
        if (job->joined < job->slots && job->next < job->count)
            return job;
    return nullptr;
}

void WorkerPool::Workers::RunIndices(Job& job, std::size_t slot)
{
    try {
        for (std::size_t index; (index = job.next++) < job.count;)
            (*job.task)(slot, index);
    } catch (...) {
        const std::lock_guard lock(m_mutex);
        if (!job.failure)
            job.failure = std::current_exception();
        job.next = job.count;
    }
}

void WorkerPool::Workers::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        Job* job = nullptr;
        m_wake.wait(lock, [&] { return m_stopping || (job = OpenJob()) != nullptr; });
        if (m_stopping)
            return;
        const std::size_t slot = job->joined++;
        ++job->running;
        if (OpenJob())
            m_wake.notify_one();
        lock.unlock();
        RunIndices(*job, slot);
        lock.lock();
        if (--job->running == 0)
            job->done.notify_all();
    }
}

void WorkerPool::Workers::Run(std::size_t count, std::size_t slots, const Task& task)
{
    if (slots <= 1 || !HaveThreads(slots - 1)) {
        for (std::size_t index = 0; index < count; ++index)
            task(0, index);
        return;
    }
    Job job;
    job.task = &task;
    job.count = count;
    job.slots = slots;
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(&job);
    }
    // One worker; each that joins wakes the next while there is room, so
    // that the caller starts on its share at once.
    m_wake.notify_one();
    RunIndices(job, 0);
    std::unique_lock lock(m_mutex);
    // No index is left to hand out: no worker joins after this.
    std::erase(m_jobs, &job);
    job.done.wait(lock, [&] { return job.running == 0; });
    const std::exception_ptr failure = job.failure;
    lock.unlock();
    if (failure)
        std::rethrow_exception(failure);
}

WorkerPool::WorkerPool() : m_workers(Workers::Shared()) {}

WorkerPool::~WorkerPool() = default;

std::size_t WorkerPool::ThreadCount() const
{
    return m_limit != 0 ? m_limit : ProcessorCount();
}

void WorkerPool::Run(std::size_t count, const Task& task)
{
    m_workers->Run(count, std::min(count, ThreadCount()), task);
}

} // namespace audiocore
