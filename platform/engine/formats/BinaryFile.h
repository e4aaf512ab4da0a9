#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace audiocore {

// Little and big endian fields of file headers.
inline std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
inline std::uint32_t le32(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24; }
inline std::uint16_t be16(const std::uint8_t* p) { return std::uint16_t(p[0] << 8 | p[1]); }
inline std::uint32_t be32(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]); }
void putLe16(std::string& out, std::uint32_t v);
void putLe32(std::string& out, std::uint32_t v);
void putBe16(std::string& out, std::uint32_t v);
void putBe32(std::string& out, std::uint32_t v);

// A file opened for reading at 64-bit offsets. Every failure throws
// AudioFileError naming the file.
class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::uint64_t size() const { return m_size; }
    const std::string& path() const { return m_path; }
    // Reads exactly count bytes at offset; past the end is an error.
    void readAt(std::uint64_t offset, void* buffer, std::size_t count);

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
    std::uint64_t m_size = 0;
};

// A file written under a temporary name beside the target, which replaces
// the target only on commit(). Dropping it uncommitted removes the temporary.
class SafeOutputFile {
public:
    explicit SafeOutputFile(const std::string& target);
    ~SafeOutputFile();
    SafeOutputFile(const SafeOutputFile&) = delete;
    SafeOutputFile& operator=(const SafeOutputFile&) = delete;

    void write(const void* data, std::size_t count);
    void writeAt(std::uint64_t offset, const void* data, std::size_t count);
    std::uint64_t position() const { return m_position; }
    void commit();

private:
    void fail(const char* what);

    std::string m_target;
    std::string m_temporary;
    std::FILE* m_file = nullptr;
    std::uint64_t m_position = 0;
};

} // namespace audiocore
