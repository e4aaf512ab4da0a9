#include "SampleStore.h"

#include "CoreError.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>

namespace audiocore {

namespace {

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    char last = folder.back();
    if (last == '/' || last == '\\')
        return folder + name;
    return folder + "/" + name;
}

// A file name no other store of any process is likely to hold.
std::string UniqueName()
{
    static std::atomic<unsigned> counter{0};
    static const uint64_t seed = std::random_device{}() ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    char name[64];
    std::snprintf(name, sizeof name, "ac%08llx%04x.smp",
                  static_cast<unsigned long long>(seed & 0xffffffffULL), counter++ & 0xffffU);
    return name;
}

bool Exists(const std::string& path)
{
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

constexpr size_t kSpareBuffers = 8;

} // namespace

std::shared_ptr<SampleStore> SampleStore::ForFolder(const std::string& folder)
{
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<SampleStore>> stores;
    std::lock_guard lock(mutex);
    if (auto store = stores[folder].lock())
        return store;
    auto store = std::make_shared<SampleStore>(folder);
    stores[folder] = store;
    return store;
}

SampleStore::SampleStore(const std::string& folder)
{
    for (int attempt = 0; attempt < 16 && !m_file; ++attempt) {
        m_path = JoinPath(folder, UniqueName());
        if (!Exists(m_path))
            m_file = std::fopen(m_path.c_str(), "w+b");
    }
    if (!m_file)
        ThrowStorage("cannot create a sample file in \"" + folder + "\"");
    std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
    m_writer = std::thread([this] { WriterLoop(); });
}

SampleStore::~SampleStore()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();   // the file goes away: nothing left needs writing
    }
    m_wake.notify_all();
    m_writer.join();
    std::fclose(m_file);
    std::remove(m_path.c_str());
}

bool SampleStore::SeekTo(uint64_t offset) const
{
#ifdef _WIN32
    return _fseeki64(m_file, static_cast<long long>(offset), SEEK_SET) == 0;
#else
    return fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

uint64_t SampleStore::Write(const void* data, size_t bytes)
{
    std::unique_lock lock(m_mutex);
    m_drained.wait(lock, [&] { return !m_error.empty() || m_pendingBytes < kBacklogBytes; });
    if (!m_error.empty())
        ThrowStorage(m_error);

    Buffer buffer;
    if (!m_spare.empty()) {
        buffer = std::move(m_spare.back());
        m_spare.pop_back();
    } else {
        buffer = std::make_shared<std::vector<char>>();
    }
    const char* bytesIn = static_cast<const char*>(data);
    buffer->assign(bytesIn, bytesIn + bytes);

    uint64_t offset = m_end;
    auto reusable = m_free.find(bytes);
    if (reusable != m_free.end()) {
        offset = reusable->second;
        m_free.erase(reusable);
    } else {
        m_end += bytes;
    }
    m_pending[offset] = buffer;
    m_pendingBytes += bytes;
    m_queue.emplace_back(offset, std::move(buffer));
    lock.unlock();
    m_wake.notify_one();
    return offset;
}

void SampleStore::WriterLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        auto [offset, buffer] = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_inFlight;
        lock.unlock();
        const bool written = WriteToFile(offset, *buffer);
        lock.lock();
        --m_inFlight;
        if (!written) {
            // The block stays readable from memory; the next write reports it.
            m_error = "cannot write the sample file " + m_path + " (disk full?)";
        } else {
            auto pending = m_pending.find(offset);
            if (pending != m_pending.end() && pending->second == buffer) {
                m_pendingBytes -= buffer->size();
                m_pending.erase(pending);
            }
            if (buffer.use_count() == 1 && m_spare.size() < kSpareBuffers)
                m_spare.push_back(std::move(buffer));
        }
        m_drained.notify_all();
    }
}

bool SampleStore::WriteToFile(uint64_t offset, const std::vector<char>& data)
{
    std::lock_guard lock(m_fileMutex);
    return SeekTo(offset) && std::fwrite(data.data(), 1, data.size(), m_file) == data.size();
}

void SampleStore::Read(uint64_t offset, void* out, size_t bytes) const
{
    {
        std::lock_guard lock(m_mutex);
        auto pending = m_pending.upper_bound(offset);
        if (pending != m_pending.begin()) {
            --pending;
            const std::vector<char>& data = *pending->second;
            if (offset + bytes <= pending->first + data.size()) {
                std::memcpy(out, data.data() + (offset - pending->first), bytes);
                return;
            }
        }
    }
    ReadFromFile(offset, out, bytes);
}

void SampleStore::ReadFromFile(uint64_t offset, void* out, size_t bytes) const
{
    std::lock_guard lock(m_fileMutex);
    if (!SeekTo(offset) || std::fread(out, 1, bytes, m_file) != bytes)
        ThrowStorage("cannot read the sample file " + m_path);
}

void SampleStore::Release(uint64_t offset, size_t bytes) noexcept
{
    std::lock_guard lock(m_mutex);
    auto pending = m_pending.find(offset);
    if (pending != m_pending.end()) {
        m_pendingBytes -= pending->second->size();
        m_pending.erase(pending);
        m_drained.notify_all();
    }
    try {
        m_free.emplace(bytes, offset);
    } catch (...) {
        // Losing track of free space only makes the file grow.
    }
}

void SampleStore::Flush()
{
    std::unique_lock lock(m_mutex);
    m_drained.wait(lock, [&] { return !m_error.empty() || (m_queue.empty() && m_inFlight == 0); });
    if (!m_error.empty())
        ThrowStorage(m_error);
}

uint64_t SampleStore::size() const
{
    std::lock_guard lock(m_mutex);
    return m_end;
}

} // namespace audiocore
