#pragma once
// A pool file of sample blocks in a temporary folder. Blocks are written
// once and never changed, so any number of sequences can share them; the
// space of a block is reused once its last holder lets go of it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace audiocore {

class SampleStore
{
public:
    // The store of this process for folder, created on first use. Throws
    // CoreError (Storage) when no file can be made there.
    static std::shared_ptr<SampleStore> ForFolder(const std::string& folder);

    explicit SampleStore(const std::string& folder);
    ~SampleStore();
    SampleStore(const SampleStore&) = delete;
    SampleStore& operator=(const SampleStore&) = delete;

    // Writes bytes and answers where they are (all in bytes).
    uint64_t Write(const void* data, size_t bytes);
    void Read(uint64_t offset, void* out, size_t bytes) const;
    // Gives the extent back for later writes of the same size.
    void Release(uint64_t offset, size_t bytes) noexcept;

    const std::string& path() const { return m_path; }
    // Bytes the file occupies (including released extents).
    uint64_t size() const;

private:
    void SeekTo(uint64_t offset) const;

    std::string m_path;
    std::FILE* m_file = nullptr;
    mutable std::mutex m_mutex;
    uint64_t m_end = 0;
    std::multimap<size_t, uint64_t> m_free;   // size -> offset
};

} // namespace audiocore
