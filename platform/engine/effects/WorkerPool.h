#pragma once
// Runs the independent pieces of an effect's work side by side:
// task(slot, index) for every index below count. The threads are shared by
// every effect and conversion alive (a chain of effects uses one set,
// started as runs want them, ended with the last owner). The caller takes part as slot 0 and idle
// workers join as slots 1, 2... up to the effect's limit, so a task may
// spread work of its own (a channel's segments within the channels), and
// the work gets done even when every worker is busy. Slots let each
// participant keep scratch of its own; which slot runs which index varies
// from run to run, so the result must not depend on it.

#include <cstddef>
#include <functional>
#include <memory>

namespace audiocore {

class WorkerPool
{
public:
    WorkerPool();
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

    class Workers;

private:
    std::shared_ptr<Workers> m_workers;
    std::size_t m_limit = 0;
};

} // namespace audiocore
