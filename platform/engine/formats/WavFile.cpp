#include "formats/WavFile.h"
#include "formats/AudioFileError.h"
#include "formats/ChunkFile.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace audiocore {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Tail shared by the KSDATAFORMAT_SUBTYPE_PCM / _IEEE_FLOAT identifiers.
constexpr std::uint8_t kSubtypeTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                           0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// Metadata chunks are small; anything bigger is not ours to load.
constexpr std::uint64_t kMaxMetadataChunk = 16 * 1024 * 1024;
constexpr std::uint64_t kMaxRiffBytes = 0xFFFFFFFFull;
constexpr std::uint64_t kMaxHeaderBytes = 80;
constexpr std::uint32_t kUnsized = 0xFFFFFFFFu;

// A NUL-terminated text inside a chunk body, never reading past it.
std::string textAt(const std::string& body, std::size_t offset)
{
    if (offset >= body.size())
        return {};
    std::size_t end = body.find('\0', offset);
    return body.substr(offset, (end == std::string::npos ? body.size() : end) - offset);
}

const std::uint8_t* bytes(const std::string& s, std::size_t offset = 0)
{
    return reinterpret_cast<const std::uint8_t*>(s.data()) + offset;
}

std::uint32_t defaultChannelMask(int channels)
{
    static const std::uint32_t masks[kMaxChannels + 1] = {0, 0x4, 0x3, 0x7, 0x33, 0x37, 0x3F, 0x13F, 0x63F};
    return masks[channels];
}

} // namespace

struct WavReader::Chunks {
    std::string format;
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t dataSize = 0;
    bool dataCutShort = false;
    std::string cue, smpl, acid;
    std::vector<std::string> lists;
};

bool WavReader::recognise(const std::uint8_t* head, std::size_t size)
{
    return size >= 12 && tagIs(head, "RIFF") && tagIs(head + 8, "WAVE");
}

WavReader::WavReader(const std::string& path) : m_file(path)
{
    parse();
}

void WavReader::parse()
{
    const std::string& path = m_file.path();
    checkFormHeader(m_file, recognise, "a WAVE file");

    std::uint8_t riffSize[4];
    m_file.readAt(4, riffSize, 4);
    // A streaming writer that never came back to fill in its sizes leaves
    // them 0 or 0xFFFFFFFF.
    const bool riffUnsized = le32(riffSize) == 0 || le32(riffSize) == kUnsized;

    Chunks chunks;
    walkChunks(m_file, ByteOrder::LittleEndian, [&](const std::uint8_t* header, std::uint64_t body,
                                                   std::uint64_t size, bool fits) {
        if (tagIs(header, "data")) {
            chunks.haveData = true;
            m_dataOffset = body;
            // A recording cut short (a crash, a full disk) or streamed
            // without sizes: its audio runs to the end of the file, and
            // nothing of the file is known after it.
            const bool unsized = size == kUnsized || (size == 0 && riffUnsized);
            if (fits && !unsized) {
                chunks.dataSize = size;
                return true;
            }
            chunks.dataSize = m_file.size() - body;
            chunks.dataCutShort = true;
            return false;
        } else if (!fits) {
            return false;   // a trailing chunk cut short carries nothing we need
        } else {
            auto load = [&](std::string& into) {
                if (size > kMaxMetadataChunk)
                    return;
                into.resize(size_t(size));
                m_file.readAt(body, into.data(), into.size());
            };
            if (tagIs(header, "fmt ") && !chunks.haveFormat) {
                load(chunks.format);
                chunks.haveFormat = true;
            } else if (tagIs(header, "cue ")) {
                load(chunks.cue);
            } else if (tagIs(header, "smpl")) {
                load(chunks.smpl);
            } else if (tagIs(header, "acid")) {
                load(chunks.acid);
            } else if (tagIs(header, "LIST")) {
                chunks.lists.emplace_back();
                load(chunks.lists.back());
            }
        }
        return true;
    });
    if (!chunks.haveFormat)
        throw AudioFileError("The file " + path + " has no format description.");
    if (!chunks.haveData)
        throw AudioFileError("The file " + path + " holds no audio data.");
    parseFormat(chunks.format);
    // Whole frames only: a frame cut in two is not audio.
    m_info.frames = chunks.dataSize / std::uint64_t(m_info.channels * m_info.sampleFormat.bytes());
    if (chunks.dataCutShort && m_info.frames == 0)
        throw AudioFileError("The file " + path + " is cut short before its audio data.");
    parseMetadata(chunks);
}

void WavReader::parseFormat(const std::string& body)
{
    const std::string& path = m_file.path();
    if (body.size() < 16)
        throw AudioFileError("The file " + path + " has a damaged format description.");
    std::uint16_t tag = le16(bytes(body));
    int channels = le16(bytes(body, 2));
    std::uint32_t rate = le32(bytes(body, 4));
    int blockAlign = le16(bytes(body, 12));
    int bits = le16(bytes(body, 14));
    if (tag == kFormatExtensible) {
        if (body.size() < 40 || le16(bytes(body, 16)) < 22 || std::memcmp(bytes(body, 26), kSubtypeTail, 14) != 0)
            throw AudioFileError("The file " + path + " has a damaged or unsupported extensible format.");
        tag = le16(bytes(body, 24));
        int validBits = le16(bytes(body, 18));
        if (validBits > bits)
            throw AudioFileError("The file " + path + " has a damaged format description.");
    }
    if (tag != kFormatPcm && tag != kFormatFloat)
        throw AudioFileError("The file " + path + " uses a compressed format that is not supported.");
    bool isFloat = tag == kFormatFloat;
    if (!isStoredSampleFormat({bits, isFloat}))
        throw AudioFileError("The file " + path + " has an unsupported sample size of " + std::to_string(bits) + " bits.");
    if (channels < 1 || channels > kMaxChannels)
        throw AudioFileError("The file " + path + " has an unsupported number of channels (" + std::to_string(channels) + ").");
    if (rate < 1 || rate > std::uint32_t(kMaxSampleRate))
        throw AudioFileError("The file " + path + " has an unsupported sample rate.");
    if (blockAlign != channels * bits / 8)
        throw AudioFileError("The file " + path + " has a damaged format description.");
    m_info.sampleRate = long(rate);
    m_info.channels = channels;
    m_info.sampleFormat = {bits, isFloat};
}

void WavReader::parseMetadata(const Chunks& chunks)
{
    auto clamp = [&](std::uint64_t frame) { return std::min<std::uint64_t>(frame, m_info.frames); };

    // Cue points become labels, or regions when an ltxt entry gives them a length.
    std::map<std::uint32_t, std::uint64_t> cuePositions;
    std::vector<std::uint32_t> cueOrder;
    const std::string& cue = chunks.cue;
    if (cue.size() >= 4) {
        std::uint64_t count = std::min<std::uint64_t>(le32(bytes(cue)), (cue.size() - 4) / 24);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint8_t* p = bytes(cue, 4 + size_t(i) * 24);
            std::uint32_t id = le32(p);
            if (cuePositions.emplace(id, le32(p + 20)).second)
                cueOrder.push_back(id);
        }
    }
    std::map<std::uint32_t, std::string> names;
    std::map<std::uint32_t, std::uint64_t> lengths;
    for (const std::string& list : chunks.lists) {
        if (list.size() < 4)
            continue;
        bool adtl = tagIs(bytes(list), "adtl");
        bool infoList = tagIs(bytes(list), "INFO");
        std::size_t offset = 4;
        while (offset + 8 <= list.size()) {
            const std::uint8_t* sub = bytes(list, offset);
            std::size_t size = le32(sub + 4);
            std::size_t body = offset + 8;
            if (size > list.size() - body)
                break;
            std::string content = list.substr(body, size);
            if (adtl && size >= 4 && tagIs(sub, "labl")) {
                names[le32(bytes(content))] = textAt(content, 4);
            } else if (adtl && size >= 20 && tagIs(sub, "ltxt")) {
                lengths[le32(bytes(content))] = le32(bytes(content, 4));
            } else if (infoList) {
                std::string text = textAt(content, 0);
                FileTags& tags = m_metadata.tags;
                if (tagIs(sub, "INAM")) tags.title = text;
                else if (tagIs(sub, "IART")) tags.artist = text;
                else if (tagIs(sub, "IPRD")) tags.album = text;
                else if (tagIs(sub, "ICRD")) tags.year = text;
                else if (tagIs(sub, "IGNR")) tags.genre = text;
                else if (tagIs(sub, "ICMT")) tags.comment = text;
            }
            offset = body + size + (size & 1);
        }
    }
    for (std::uint32_t id : cueOrder) {
        std::uint64_t position = clamp(cuePositions[id]);
        auto length = lengths.find(id);
        if (length != lengths.end() && length->second > 0)
            m_metadata.regions.push_back({position, clamp(position + length->second), names[id]});
        else
            m_metadata.labels.push_back({position, names[id]});
    }

    const std::string& smpl = chunks.smpl;
    if (smpl.size() >= 36) {
        m_metadata.sampler = {true, std::min<std::uint32_t>(le32(bytes(smpl, 12)), 127), le32(bytes(smpl, 16))};
        std::uint64_t count = std::min<std::uint64_t>(le32(bytes(smpl, 28)), (smpl.size() - 36) / 24);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint8_t* p = bytes(smpl, 36 + size_t(i) * 24);
            std::uint64_t start = le32(p + 8), last = le32(p + 12);   // the end is inclusive
            if (last < start)
                continue;
            m_metadata.loops.push_back({clamp(start), clamp(last + 1), le32(p + 20)});
        }
    }

    const std::string& acid = chunks.acid;
    if (acid.size() >= 24) {
        TempoInfo& tempo = m_metadata.tempo;
        tempo.present = true;
        tempo.key = std::int16_t(le16(bytes(acid, 4)));
        tempo.beatCount = std::int32_t(le32(bytes(acid, 12)));
        tempo.beatUnit = std::int16_t(le16(bytes(acid, 16)));
        tempo.beatsPerBar = std::int16_t(le16(bytes(acid, 18)));
        std::uint32_t bits = le32(bytes(acid, 20));
        std::memcpy(&tempo.tempo, &bits, 4);
    }
}

std::size_t WavReader::read(std::uint64_t first, float* out, std::size_t count)
{
    return readPcmFrames(m_file, m_dataOffset, m_info, ByteOrder::LittleEndian, Pcm8::Unsigned, first, out, count);
}

WavWriter::WavWriter(const std::string& path, const AudioFileInfo& format, Layout layout)
    : m_file(path), m_format(format), m_layout(layout)
{
    if (layout == Layout::CdImage)
        m_format = {44100, 2, {16, false}, 0};
    if (!isStorableFormat(m_format))
        throw AudioFileError("This sample format cannot be saved as a WAVE file.");
    std::string head = header();
    m_file.write(head.data(), head.size());
}

std::string WavWriter::header() const
{
    const SampleFormat sf = m_format.sampleFormat;
    const int channels = m_format.channels;
    const bool extensible = channels > 2 || (!sf.isFloat && sf.bits > 16);
    const std::uint16_t tag = sf.isFloat ? kFormatFloat : kFormatPcm;
    const std::uint32_t blockAlign = std::uint32_t(channels * sf.bytes());

    std::string fmt;
    putLe16(fmt, extensible ? kFormatExtensible : tag);
    putLe16(fmt, std::uint32_t(channels));
    putLe32(fmt, std::uint32_t(m_format.sampleRate));
    putLe32(fmt, std::uint32_t(m_format.sampleRate) * blockAlign);
    putLe16(fmt, blockAlign);
    putLe16(fmt, std::uint32_t(sf.bits));
    if (extensible) {
        putLe16(fmt, 22);
        putLe16(fmt, std::uint32_t(sf.bits));
        putLe32(fmt, defaultChannelMask(channels));
        putLe16(fmt, tag);
        fmt.append(reinterpret_cast<const char*>(kSubtypeTail), sizeof kSubtypeTail);
    } else if (m_layout == Layout::CdImage) {
        putLe16(fmt, 2);    // two spare bytes bring the header to 48
        putLe16(fmt, 0);
    } else if (sf.isFloat) {
        putLe16(fmt, 0);
    }

    std::uint64_t riffSize = 4 + 8 + fmt.size() + 8 + m_dataBytes + (m_dataBytes & 1) + m_trailer.size();
    std::string out = "RIFF";
    putLe32(out, std::uint32_t(std::min(riffSize, kMaxRiffBytes)));
    out += "WAVEfmt ";
    putLe32(out, std::uint32_t(fmt.size()));
    out += fmt;
    out += "data";
    putLe32(out, std::uint32_t(m_dataBytes));
    return out;
}

void WavWriter::setMetadata(const AudioMetadata& metadata)
{
    if (m_layout == Layout::CdImage)
        return;
    m_metadata = metadata;
    m_trailer = trailer();
}

namespace {

// A RIFF chunk: its tag, its little-endian size, its body and a pad byte
// after an odd body.
void appendChunk(std::string& out, const char* tag, const std::string& body)
{
    out += tag;
    putLe32(out, std::uint32_t(body.size()));
    out += body;
    if (body.size() & 1)
        out += '\0';
}

// A frame position as the chunks' 32-bit fields hold it.
std::uint32_t position32(std::uint64_t frame)
{
    return std::uint32_t(std::min<std::uint64_t>(frame, 0xFFFFFFFFu));
}

// "cue " with a point per label and region, and "LIST"/"adtl" with their
// names and the regions' lengths.
void appendCueChunks(std::string& out, const AudioMetadata& metadata)
{
    const std::uint32_t cueCount = std::uint32_t(metadata.labels.size() + metadata.regions.size());
    if (cueCount == 0)
        return;
    std::string cue, adtl = "adtl";
    putLe32(cue, cueCount);
    std::uint32_t id = 1;
    auto point = [&](std::uint64_t frame, const std::string& name) {
        putLe32(cue, id);
        putLe32(cue, position32(frame));
        cue += "data";
        putLe32(cue, 0);
        putLe32(cue, 0);
        putLe32(cue, position32(frame));
        std::string labl;
        putLe32(labl, id);
        labl += name;
        labl += '\0';
        appendChunk(adtl, "labl", labl);
    };
    for (const FileLabel& label : metadata.labels) {
        point(label.position, label.name);
        ++id;
    }
    for (const FileRegion& region : metadata.regions) {
        point(region.start, region.name);
        std::string ltxt;
        putLe32(ltxt, id);
        putLe32(ltxt, position32(region.end > region.start ? region.end - region.start : 0));
        ltxt += "rgn ";
        putLe32(ltxt, 0);   // country, language
        putLe32(ltxt, 0);   // dialect, code page
        appendChunk(adtl, "ltxt", ltxt);
        ++id;
    }
    appendChunk(out, "cue ", cue);
    appendChunk(out, "LIST", adtl);
}

// "smpl": the sampler's note and the loops.
void appendSamplerChunk(std::string& out, const AudioMetadata& metadata, long sampleRate)
{
    if (!metadata.sampler.present && metadata.loops.empty())
        return;
    std::string smpl;
    putLe32(smpl, 0);   // manufacturer
    putLe32(smpl, 0);   // product
    putLe32(smpl, std::uint32_t(1000000000.0 / double(sampleRate) + 0.5));
    putLe32(smpl, metadata.sampler.midiNote);
    putLe32(smpl, metadata.sampler.pitchFraction);
    putLe32(smpl, 0);   // SMPTE format
    putLe32(smpl, 0);   // SMPTE offset
    putLe32(smpl, std::uint32_t(metadata.loops.size()));
    putLe32(smpl, 0);   // sampler data
    std::uint32_t id = 0;
    for (const FileLoop& loop : metadata.loops) {
        putLe32(smpl, id++);
        putLe32(smpl, 0);   // forward
        putLe32(smpl, position32(loop.start));
        putLe32(smpl, position32(loop.end > loop.start ? loop.end - 1 : loop.start));
        putLe32(smpl, 0);
        putLe32(smpl, loop.playCount);
    }
    appendChunk(out, "smpl", smpl);
}

// "acid": the tempo and the beats.
void appendAcidChunk(std::string& out, const TempoInfo& tempo)
{
    if (!tempo.present)
        return;
    std::string acid;
    putLe32(acid, 0x2);   // flags: root note set
    putLe16(acid, std::uint16_t(tempo.key));
    putLe16(acid, 0x8000);
    putLe32(acid, 0);
    putLe32(acid, std::uint32_t(tempo.beatCount));
    putLe16(acid, std::uint16_t(tempo.beatUnit));
    putLe16(acid, std::uint16_t(tempo.beatsPerBar));
    std::uint32_t bits;
    std::memcpy(&bits, &tempo.tempo, 4);
    putLe32(acid, bits);
    appendChunk(out, "acid", acid);
}

// "LIST"/"INFO": the tags that have text.
void appendInfoChunk(std::string& out, const FileTags& tags)
{
    std::string info = "INFO";
    auto entry = [&info](const char* tag, const std::string& text) {
        if (!text.empty())
            appendChunk(info, tag, text + '\0');
    };
    entry("INAM", tags.title);
    entry("IART", tags.artist);
    entry("IPRD", tags.album);
    entry("ICRD", tags.year);
    entry("IGNR", tags.genre);
    entry("ICMT", tags.comment);
    appendChunk(out, "LIST", info);
}

} // namespace

std::string WavWriter::trailer() const
{
    std::string out;
    appendCueChunks(out, m_metadata);
    appendSamplerChunk(out, m_metadata, m_format.sampleRate);
    appendAcidChunk(out, m_metadata.tempo);
    if (!m_metadata.tags.empty())
        appendInfoChunk(out, m_metadata.tags);
    return out;
}

void WavWriter::write(const float* frames, std::size_t count)
{
    const std::size_t samples = count * std::size_t(m_format.channels);
    const std::uint64_t bytes = samples * std::uint64_t(m_format.sampleFormat.bytes());
    if (m_dataBytes + bytes + kMaxHeaderBytes + m_trailer.size() > kMaxRiffBytes)
        throw AudioFileError("The recording is too long to be saved as a WAVE file (4 GB at most).");
    encodePcmFrames(frames, count, m_format, ByteOrder::LittleEndian, Pcm8::Unsigned, m_buffer);
    m_file.write(m_buffer.data(), m_buffer.size());
    m_dataBytes += bytes;
}

void WavWriter::finish()
{
    if (m_dataBytes & 1)
        m_file.write("", 1);
    m_file.write(m_trailer.data(), m_trailer.size());
    std::string head = header();
    m_file.writeAt(0, head.data(), head.size());
    m_file.commit();
}

} // namespace audiocore
