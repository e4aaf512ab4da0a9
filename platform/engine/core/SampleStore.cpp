#include "SampleStore.h"

#include "CoreError.h"

#include <atomic>
#include <chrono>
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
}

SampleStore::~SampleStore()
{
    std::fclose(m_file);
    std::remove(m_path.c_str());
}

void SampleStore::SeekTo(uint64_t offset) const
{
#ifdef _WIN32
    int failed = _fseeki64(m_file, static_cast<long long>(offset), SEEK_SET);
#else
    int failed = fseeko(m_file, static_cast<off_t>(offset), SEEK_SET);
#endif
    if (failed)
        ThrowStorage("cannot seek in the sample file " + m_path);
}

uint64_t SampleStore::Write(const void* data, size_t bytes)
{
    std::lock_guard lock(m_mutex);
    uint64_t offset = m_end;
    auto reusable = m_free.find(bytes);
    if (reusable != m_free.end()) {
        offset = reusable->second;
        m_free.erase(reusable);
    }
    SeekTo(offset);
    if (std::fwrite(data, 1, bytes, m_file) != bytes) {
        if (offset != m_end)
            m_free.emplace(bytes, offset);
        ThrowStorage("cannot write the sample file " + m_path + " (disk full?)");
    }
    if (offset == m_end)
        m_end += bytes;
    return offset;
}

void SampleStore::Read(uint64_t offset, void* out, size_t bytes) const
{
    std::lock_guard lock(m_mutex);
    SeekTo(offset);
    if (std::fread(out, 1, bytes, m_file) != bytes)
        ThrowStorage("cannot read the sample file " + m_path);
}

void SampleStore::Release(uint64_t offset, size_t bytes) noexcept
{
    std::lock_guard lock(m_mutex);
    try {
        m_free.emplace(bytes, offset);
    } catch (...) {
        // Losing track of free space only makes the file grow.
    }
}

uint64_t SampleStore::size() const
{
    std::lock_guard lock(m_mutex);
    return m_end;
}

} // namespace audiocore
