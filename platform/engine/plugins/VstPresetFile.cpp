#include "plugins/VstPresetFile.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace audiocore {

namespace {

constexpr std::size_t kNameField = 28;
constexpr std::size_t kProgramHeader = 56;   // through the name field
// Far beyond any real plug-in; keeps a damaged count from asking for memory.
constexpr std::uint32_t kMaxCount = 1u << 20;

class Writer
{
public:
    void U32(std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            m_bytes.push_back(std::uint8_t(value >> shift));
    }
    void I32(std::int32_t value) { U32(std::uint32_t(value)); }
    void Tag(const char* tag) { m_bytes.insert(m_bytes.end(), tag, tag + 4); }
    void Float(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
    void Bytes(std::span<const std::uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void Zeros(std::size_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    void Name(const std::string& name)
    {
        const std::size_t length = std::min(name.size(), kNameField - 1);
        m_bytes.insert(m_bytes.end(), name.begin(), name.begin() + std::ptrdiff_t(length));
        Zeros(kNameField - length);
    }
    // Fills in the byte count of everything after it, at offset 4.
    std::vector<std::uint8_t> Finish(std::size_t start = 0)
    {
        const std::uint32_t size = std::uint32_t(m_bytes.size() - start - 8);
        for (int i = 0; i < 4; ++i)
            m_bytes[start + 4 + std::size_t(i)] = std::uint8_t(size >> (24 - 8 * i));
        return m_bytes;
    }
    std::size_t Size() const { return m_bytes.size(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool U32(std::uint32_t& value)
    {
        if (Left() < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | m_bytes[m_at++];
        return true;
    }
    bool I32(std::int32_t& value)
    {
        std::uint32_t raw;
        if (!U32(raw))
            return false;
        value = std::int32_t(raw);
        return true;
    }
    bool Tag(const char* tag)
    {
        if (Left() < 4 || std::memcmp(&m_bytes[m_at], tag, 4) != 0)
            return false;
        m_at += 4;
        return true;
    }
    bool PeekTag(const char* tag) const { return Left() >= 4 && std::memcmp(&m_bytes[m_at], tag, 4) == 0; }
    bool Skip(std::size_t count)
    {
        if (Left() < count)
            return false;
        m_at += count;
        return true;
    }
    bool Name(std::string& name)
    {
        if (Left() < kNameField)
            return false;
        const char* field = reinterpret_cast<const char*>(&m_bytes[m_at]);
        name.assign(field, strnlen(field, kNameField - 1));
        m_at += kNameField;
        return true;
    }
    bool Floats(std::uint32_t count, std::vector<float>& values)
    {
        if (count > kMaxCount || Left() / 4 < count)
            return false;
        values.resize(count);
        for (float& value : values) {
            std::uint32_t raw;
            U32(raw);
            value = std::bit_cast<float>(raw);
        }
        return true;
    }
    bool Chunk(std::vector<std::uint8_t>& chunk)
    {
        std::uint32_t size;
        if (!U32(size) || Left() < size)
            return false;
        chunk.assign(m_bytes.begin() + std::ptrdiff_t(m_at), m_bytes.begin() + std::ptrdiff_t(m_at + size));
        m_at += size;
        return true;
    }
    std::size_t Left() const { return m_bytes.size() - m_at; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

void WriteProgram(Writer& out, const VstProgramFile& file)
{
    out.Tag("CcnK");
    out.U32(0);
    out.Tag(file.program.isChunk ? "FPCh" : "FxCk");
    out.I32(1);
    out.I32(file.plugInId);
    out.I32(file.plugInVersion);
    out.U32(std::uint32_t(file.program.parameters.size()));
    out.Name(file.program.name);
    if (file.program.isChunk) {
        out.U32(std::uint32_t(file.program.chunk.size()));
        out.Bytes(file.program.chunk);
    } else {
        for (float value : file.program.parameters)
            out.Float(value);
    }
}

// One program record; in a bank each must be a parameter program.
bool ReadProgram(Reader& in, VstProgramFile& file, bool allowChunk)
{
    std::uint32_t byteSize, parameterCount;
    std::int32_t version;
    if (!in.Tag("CcnK") || !in.U32(byteSize))
        return false;
    const bool isChunk = in.PeekTag("FPCh");
    if (!(isChunk ? allowChunk && in.Tag("FPCh") : in.Tag("FxCk")))
        return false;
    if (!in.I32(version) || !in.I32(file.plugInId) || !in.I32(file.plugInVersion) || !in.U32(parameterCount) ||
        !in.Name(file.program.name))
        return false;
    file.program.isChunk = isChunk;
    if (isChunk) {
        // The parameter count of a chunk program only informs.
        return parameterCount <= kMaxCount && in.Chunk(file.program.chunk);
    }
    return in.Floats(parameterCount, file.program.parameters);
}

} // namespace

std::vector<std::uint8_t> WriteProgramFile(const VstProgramFile& file)
{
    Writer out;
    WriteProgram(out, file);
    return out.Finish();
}

std::optional<VstProgramFile> ReadProgramFile(std::span<const std::uint8_t> bytes)
{
    Reader in(bytes);
    VstProgramFile file;
    if (!ReadProgram(in, file, true) || in.Left() != 0)
        return std::nullopt;
    return file;
}

std::vector<std::uint8_t> WriteBankFile(const VstBankFile& file)
{
    Writer out;
    out.Tag("CcnK");
    out.U32(0);
    out.Tag(file.isChunk ? "FBCh" : "FxBk");
    out.I32(2);
    out.I32(file.plugInId);
    out.I32(file.plugInVersion);
    out.I32(file.isChunk ? file.programCount : std::int32_t(file.programs.size()));
    out.I32(file.currentProgram);
    out.Zeros(124);
    if (file.isChunk) {
        out.U32(std::uint32_t(file.chunk.size()));
        out.Bytes(file.chunk);
    } else {
        for (const VstProgram& program : file.programs) {
            Writer record;
            WriteProgram(record, {file.plugInId, file.plugInVersion, program});
            out.Bytes(record.Finish());
        }
    }
    return out.Finish();
}

std::optional<VstBankFile> ReadBankFile(std::span<const std::uint8_t> bytes)
{
    Reader in(bytes);
    VstBankFile file;
    std::uint32_t byteSize, programCount;
    std::int32_t version;
    if (!in.Tag("CcnK") || !in.U32(byteSize))
        return std::nullopt;
    file.isChunk = in.PeekTag("FBCh");
    if (!(file.isChunk ? in.Tag("FBCh") : in.Tag("FxBk")))
        return std::nullopt;
    if (!in.I32(version) || (version != 1 && version != 2) || !in.I32(file.plugInId) ||
        !in.I32(file.plugInVersion) || !in.U32(programCount) || programCount > kMaxCount)
        return std::nullopt;
    if (version == 2 ? !in.I32(file.currentProgram) || !in.Skip(124) : !in.Skip(128))
        return std::nullopt;
    file.programCount = std::int32_t(programCount);
    if (file.isChunk) {
        if (!in.Chunk(file.chunk) || in.Left() != 0)
            return std::nullopt;
        return file;
    }
    if (programCount > in.Left() / kProgramHeader)
        return std::nullopt;
    for (std::uint32_t i = 0; i < programCount; ++i) {
        VstProgramFile program;
        if (!ReadProgram(in, program, false) || program.plugInId != file.plugInId)
            return std::nullopt;
        file.programs.push_back(std::move(program.program));
    }
    if (in.Left() != 0 || file.currentProgram < 0 ||
        (programCount && std::uint32_t(file.currentProgram) >= programCount))
        return std::nullopt;
    return file;
}

} // namespace audiocore
