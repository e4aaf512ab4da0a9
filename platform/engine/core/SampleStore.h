#pragma once
// A pool file of sample blocks in a temporary folder. Blocks are written
// once and never changed, so any number of sequences can share them; the
// space of a block is reused once its last holder lets go of it.
//
// Writes go to the disk behind the caller: a block is kept in memory until a
// writer thread has put it into the file, and reads find it there meanwhile.
// So an import runs at the speed of its decoding, not of the disk; only when
// the backlog passes kBacklogBytes does a write wait for the disk.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace audiocore {

class SampleStore
{
public:
    static constexpr size_t kBacklogBytes = size_t{256} << 20;

    // The store of this process for folder, created on first use. Throws
    // CoreError (Storage) when no file can be made there.
    static std::shared_ptr<SampleStore> ForFolder(const std::string& folder);

    explicit SampleStore(const std::string& folder);
    ~SampleStore();
    SampleStore(const SampleStore&) = delete;
    SampleStore& operator=(const SampleStore&) = delete;

    // Takes bytes for the file and answers where they will be (all in
    // bytes). Throws CoreError (Storage) once a write to the disk has failed.
    uint64_t Write(const void* data, size_t bytes);
    // Reads within one extent written before.
    void Read(uint64_t offset, void* out, size_t bytes) const;
    // Gives the extent back for later writes of the same size.
    void Release(uint64_t offset, size_t bytes) noexcept;
    // Waits until everything taken is in the file.
    void Flush();

    const std::string& path() const { return m_path; }
    // Bytes the file occupies (including released extents).
    uint64_t size() const;

private:
    using Buffer = std::shared_ptr<std::vector<char>>;

    void WriterLoop();
    bool WriteToFile(uint64_t offset, const std::vector<char>& data);
    void ReadFromFile(uint64_t offset, void* out, size_t bytes) const;
    bool SeekTo(uint64_t offset) const;

    std::string m_path;
    std::FILE* m_file = nullptr;
    mutable std::mutex m_fileMutex;            // the FILE and its position

    mutable std::mutex m_mutex;                // everything below
    uint64_t m_end = 0;
    std::multimap<size_t, uint64_t> m_free;    // size -> offset
    std::map<uint64_t, Buffer> m_pending;      // offset -> bytes not yet in the file
    size_t m_pendingBytes = 0;
    std::deque<std::pair<uint64_t, Buffer>> m_queue;
    std::vector<Buffer> m_spare;               // buffers to reuse
    int m_inFlight = 0;
    bool m_stopping = false;
    std::string m_error;                       // set once a disk write failed
    std::condition_variable m_wake;            // for the writer
    std::condition_variable m_drained;         // for callers waiting on the writer
    std::thread m_writer;
};

} // namespace audiocore
