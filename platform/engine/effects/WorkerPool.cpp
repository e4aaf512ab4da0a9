#include "effects/WorkerPool.h"

#include <algorithm>
#include <system_error>

namespace audiocore {

namespace {

std::size_t ProcessorCount()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

std::size_t WorkerPool::ThreadCount() const
{
    return m_limit != 0 ? m_limit : ProcessorCount();
}

bool WorkerPool::HaveWorkers()
{
    const std::lock_guard lock(m_mutex);
    if (!m_started) {
        m_started = true;
        try {
            for (std::size_t i = 1; i < ProcessorCount(); ++i)
                m_workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
        }
    }
    return !m_workers.empty();
}

// The oldest job that still has indices to hand out and room for another
// participant.
WorkerPool::Job* WorkerPool::OpenJob() const
{
    for (Job* job : m_jobs)
        if (job->joined < job->slots && job->next < job->count)
            return job;
    return nullptr;
}

void WorkerPool::RunIndices(Job& job, std::size_t slot)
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

void WorkerPool::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        Job* job = nullptr;
        m_wake.wait(lock, [&] { return m_stopping || (job = OpenJob()) != nullptr; });
        if (m_stopping)
            return;
        const std::size_t slot = job->joined++;
        ++job->running;
        lock.unlock();
        RunIndices(*job, slot);
        lock.lock();
        if (--job->running == 0)
            job->done.notify_all();
    }
}

void WorkerPool::Run(std::size_t count, const Task& task)
{
    const std::size_t slots = std::min(count, ThreadCount());
    if (slots <= 1 || !HaveWorkers()) {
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
    m_wake.notify_all();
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

} // namespace audiocore
