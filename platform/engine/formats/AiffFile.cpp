#include "formats/AiffFile.h"
#include "formats/AudioFileError.h"
#include "formats/ChunkFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace audiocore {

namespace {

// The sample rate is an 80-bit IEEE extended number.
double readExtended(const std::uint8_t* p)
{
    int exponent = ((p[0] & 0x7F) << 8) | p[1];
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa = (mantissa << 8) | p[2 + i];
    if (exponent == 0 && mantissa == 0)
        return 0.0;
    double value = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return (p[0] & 0x80) ? -value : value;
}

std::string extended(double value)
{
    int exponent = 0;
    double fraction = std::frexp(value, &exponent);          // value = fraction * 2^exponent, 0.5 <= f < 1
    std::uint64_t mantissa = std::uint64_t(std::ldexp(fraction, 64));
    std::uint32_t biased = std::uint32_t(exponent - 1 + 16383);
    std::string out;
    putBe16(out, biased);
    putBe32(out, std::uint32_t(mantissa >> 32));
    putBe32(out, std::uint32_t(mantissa));
    return out;
}

constexpr std::uint64_t kMaxChunkHeader = 1024;

} // namespace

bool AiffReader::recognise(const std::uint8_t* head, std::size_t size)
{
    return size >= 12 && tagIs(head, "FORM") && (tagIs(head + 8, "AIFF") || tagIs(head + 8, "AIFC"));
}

AiffReader::AiffReader(const std::string& path) : m_file(path)
{
    parse();
}

void AiffReader::parse()
{
    const std::string& path = m_file.path();
    const bool aifc = checkFormHeader(m_file, recognise, "an AIFF file") == "AIFC";

    bool haveCommon = false, haveSound = false;
    std::uint64_t soundSize = 0;
    std::uint32_t frames = 0;
    walkChunks(m_file, ByteOrder::BigEndian, [&](const std::uint8_t* header, std::uint64_t body, std::uint64_t size,
                                                bool fits) {
        if (tagIs(header, "COMM")) {
            if (!fits || size < 18 || size > kMaxChunkHeader)
                throw AudioFileError("The file " + path + " has a damaged format description.");
            std::vector<std::uint8_t> comm(size_t(size), 0);
            m_file.readAt(body, comm.data(), comm.size());
            int channels = be16(&comm[0]);
            frames = be32(&comm[2]);
            int bits = be16(&comm[6]);
            double rate = readExtended(&comm[8]);
            bool isFloat = false;
            m_order = ByteOrder::BigEndian;
            if (aifc) {
                if (size < 22)
                    throw AudioFileError("The file " + path + " has a damaged format description.");
                const std::uint8_t* kind = &comm[18];
                if (tagIs(kind, "sowt"))
                    m_order = ByteOrder::LittleEndian;
                else if (tagIs(kind, "fl32") || tagIs(kind, "FL32"))
                    isFloat = true;
                else if (!tagIs(kind, "NONE") && !tagIs(kind, "twos"))
                    throw AudioFileError("The file " + path + " uses a compressed format that is not supported.");
            }
            if (!isStoredSampleFormat({bits, isFloat}))
                throw AudioFileError("The file " + path + " has an unsupported sample size.");
            if (channels < 1 || channels > kMaxChannels)
                throw AudioFileError("The file " + path + " has an unsupported number of channels.");
            if (!(rate >= 1.0 && rate <= double(kMaxSampleRate)))
                throw AudioFileError("The file " + path + " has an unsupported sample rate.");
            m_info.sampleRate = long(std::lround(rate));
            m_info.channels = channels;
            m_info.sampleFormat = {bits, isFloat};
            haveCommon = true;
        } else if (tagIs(header, "SSND")) {
            if (!fits || size < 8)
                throw AudioFileError("The file " + path + " is truncated: its audio data is incomplete.");
            std::uint8_t ssnd[8];
            m_file.readAt(body, ssnd, 8);
            std::uint64_t skip = be32(ssnd);
            if (skip > size - 8)
                throw AudioFileError("The file " + path + " has damaged audio data.");
            m_dataOffset = body + 8 + skip;
            soundSize = size - 8 - skip;
            haveSound = true;
        } else if (!fits) {
            return false;
        }
        return true;
    });
    if (!haveCommon)
        throw AudioFileError("The file " + path + " has no format description.");
    if (!haveSound && frames > 0)
        throw AudioFileError("The file " + path + " holds no audio data.");
    const std::uint64_t frameBytes = std::uint64_t(m_info.channels * m_info.sampleFormat.bytes());
    if (std::uint64_t(frames) * frameBytes > soundSize)
        throw AudioFileError("The file " + path + " is truncated: its audio data is incomplete.");
    m_info.frames = frames;
}

std::size_t AiffReader::read(std::uint64_t first, float* out, std::size_t count)
{
    return readPcmFrames(m_file, m_dataOffset, m_info, m_order, Pcm8::Signed, first, out, count);
}

AiffWriter::AiffWriter(const std::string& path, const AudioFileInfo& format) : m_file(path), m_format(format)
{
    if (!isStorableFormat(format))
        throw AudioFileError("This sample format cannot be saved as an AIFF file.");
    std::string head = header();
    m_file.write(head.data(), head.size());
}

// Integers go into plain AIFF; float needs AIFF-C.
std::string AiffWriter::header() const
{
    const bool isFloat = m_format.sampleFormat.isFloat;
    const std::uint64_t dataBytes = m_frames * std::uint64_t(m_format.channels * m_format.sampleFormat.bytes());
    std::string comm;
    putBe16(comm, std::uint32_t(m_format.channels));
    putBe32(comm, std::uint32_t(m_frames));
    putBe16(comm, std::uint32_t(m_format.sampleFormat.bits));
    comm += extended(double(m_format.sampleRate));
    if (isFloat) {
        comm += "fl32";
        comm += std::string("\x0c" "32-bit float\0", 14);   // Pascal string, padded to even length
    }
    std::string body = isFloat ? "AIFC" : "AIFF";
    if (isFloat) {
        body += "FVER";
        putBe32(body, 4);
        putBe32(body, 0xA2805140);   // the AIFF-C version stamp
    }
    body += "COMM";
    putBe32(body, std::uint32_t(comm.size()));
    body += comm;
    body += "SSND";
    putBe32(body, std::uint32_t(8 + dataBytes));
    putBe32(body, 0);
    putBe32(body, 0);
    std::string out = "FORM";
    putBe32(out, std::uint32_t(body.size() + dataBytes + (dataBytes & 1)));
    return out + body;
}

void AiffWriter::write(const float* frames, std::size_t count)
{
    const std::uint64_t frameBytes = std::uint64_t(m_format.channels * m_format.sampleFormat.bytes());
    if ((m_frames + count) * frameBytes + 128 > 0xFFFFFFFFull)
        throw AudioFileError("The recording is too long to be saved as an AIFF file (4 GB at most).");
    encodePcmFrames(frames, count, m_format, ByteOrder::BigEndian, Pcm8::Signed, m_buffer);
    m_file.write(m_buffer.data(), m_buffer.size());
    m_frames += count;
}

void AiffWriter::finish()
{
    const std::uint64_t dataBytes = m_frames * std::uint64_t(m_format.channels * m_format.sampleFormat.bytes());
    if (dataBytes & 1)
        m_file.write("", 1);
    std::string head = header();
    m_file.writeAt(0, head.data(), head.size());
    m_file.commit();
}

} // namespace audiocore
