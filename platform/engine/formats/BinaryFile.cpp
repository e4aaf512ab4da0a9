#include "formats/BinaryFile.h"
#include "formats/AudioFileError.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace audiocore {

namespace {

int seek64(std::FILE* file, std::uint64_t offset)
{
#ifdef _WIN32
    return _fseeki64(file, static_cast<long long>(offset), SEEK_SET);
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET);
#endif
}

std::uint64_t tell64(std::FILE* file)
{
#ifdef _WIN32
    return static_cast<std::uint64_t>(_ftelli64(file));
#else
    return static_cast<std::uint64_t>(ftello(file));
#endif
}

std::string uniqueSuffix()
{
    static std::atomic<unsigned> counter{0};
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return ".~" + std::to_string(ticks & 0xFFFFFF) + "-" + std::to_string(counter++) + ".tmp";
}

} // namespace

void putLe16(std::string& out, std::uint32_t v) { out += char(v); out += char(v >> 8); }
void putLe32(std::string& out, std::uint32_t v) { putLe16(out, v & 0xFFFF); putLe16(out, v >> 16); }
void putBe16(std::string& out, std::uint32_t v) { out += char(v >> 8); out += char(v); }
void putBe32(std::string& out, std::uint32_t v) { putBe16(out, v >> 16); putBe16(out, v & 0xFFFF); }

InputFile::InputFile(const std::string& path) : m_path(path)
{
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        throw AudioFileError("The file " + path + " cannot be opened.");
    if (seek64(m_file, 0) != 0 || std::fseek(m_file, 0, SEEK_END) != 0) {
        std::fclose(m_file);
        throw AudioFileError("The file " + path + " cannot be read.");
    }
    m_size = tell64(m_file);
}

InputFile::~InputFile()
{
    std::fclose(m_file);
}

void InputFile::readAt(std::uint64_t offset, void* buffer, std::size_t count)
{
    if (offset > m_size || count > m_size - offset)
        throw AudioFileError("The file " + m_path + " is truncated.");
    if (count == 0)
        return;
    if (seek64(m_file, offset) != 0 || std::fread(buffer, 1, count, m_file) != count)
        throw AudioFileError("The file " + m_path + " cannot be read.");
}

SafeOutputFile::SafeOutputFile(const std::string& target)
    : m_target(target), m_temporary(target + uniqueSuffix())
{
    m_file = std::fopen(m_temporary.c_str(), "wb");
    if (!m_file)
        throw AudioFileError("The file " + target + " cannot be created.");
}

SafeOutputFile::~SafeOutputFile()
{
    if (m_file) {
        std::fclose(m_file);
        std::remove(m_temporary.c_str());
    }
}

void SafeOutputFile::fail(const char* what)
{
    throw AudioFileError(std::string("The file ") + m_target + " cannot be " + what + ".");
}

void SafeOutputFile::write(const void* data, std::size_t count)
{
    if (count && std::fwrite(data, 1, count, m_file) != count)
        fail("written (is the disk full?)");
    m_position += count;
}

void SafeOutputFile::writeAt(std::uint64_t offset, const void* data, std::size_t count)
{
    if (seek64(m_file, offset) != 0 || std::fwrite(data, 1, count, m_file) != count || seek64(m_file, m_position) != 0)
        fail("written");
}

void SafeOutputFile::commit()
{
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0) {
        std::remove(m_temporary.c_str());
        fail("written (is the disk full?)");
    }
    std::error_code error;
    std::filesystem::rename(m_temporary, m_target, error);
    if (error) {
        // Some runtimes refuse to rename over an existing file; the new file
        // is complete, so the old one may go now.
        std::filesystem::remove(m_target, error);
        std::filesystem::rename(m_temporary, m_target, error);
    }
    if (error) {
        std::remove(m_temporary.c_str());
        fail("replaced");
    }
}

} // namespace audiocore
