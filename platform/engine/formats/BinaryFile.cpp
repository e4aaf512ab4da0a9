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

InputFile::InputFile(const std::string& path) : path_(path)
{
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_)
        throw AudioFileError("The file " + path + " cannot be opened.");
    if (seek64(file_, 0) != 0 || std::fseek(file_, 0, SEEK_END) != 0) {
        std::fclose(file_);
        throw AudioFileError("The file " + path + " cannot be read.");
    }
    size_ = tell64(file_);
}

InputFile::~InputFile()
{
    std::fclose(file_);
}

void InputFile::readAt(std::uint64_t offset, void* buffer, std::size_t count)
{
    if (offset > size_ || count > size_ - offset)
        throw AudioFileError("The file " + path_ + " is truncated.");
    if (count == 0)
        return;
    if (seek64(file_, offset) != 0 || std::fread(buffer, 1, count, file_) != count)
        throw AudioFileError("The file " + path_ + " cannot be read.");
}

SafeOutputFile::SafeOutputFile(const std::string& target)
    : target_(target), temporary_(target + uniqueSuffix())
{
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_)
        throw AudioFileError("The file " + target + " cannot be created.");
}

SafeOutputFile::~SafeOutputFile()
{
    if (file_) {
        std::fclose(file_);
        std::remove(temporary_.c_str());
    }
}

void SafeOutputFile::fail(const char* what)
{
    throw AudioFileError(std::string("The file ") + target_ + " cannot be " + what + ".");
}

void SafeOutputFile::write(const void* data, std::size_t count)
{
    if (count && std::fwrite(data, 1, count, file_) != count)
        fail("written (is the disk full?)");
    position_ += count;
}

void SafeOutputFile::writeAt(std::uint64_t offset, const void* data, std::size_t count)
{
    if (seek64(file_, offset) != 0 || std::fwrite(data, 1, count, file_) != count || seek64(file_, position_) != 0)
        fail("written");
}

void SafeOutputFile::commit()
{
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        std::remove(temporary_.c_str());
        fail("written (is the disk full?)");
    }
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    if (error) {
        // Some runtimes refuse to rename over an existing file; the new file
        // is complete, so the old one may go now.
        std::filesystem::remove(target_, error);
        std::filesystem::rename(temporary_, target_, error);
    }
    if (error) {
        std::remove(temporary_.c_str());
        fail("replaced");
    }
}

} // namespace audiocore
