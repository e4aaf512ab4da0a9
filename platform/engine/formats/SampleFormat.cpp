#include "formats/SampleFormat.h"

#include <cstring>

namespace audiocore {

bool SampleFormat::fromResolution(long resolution, SampleFormat& format)
{
    switch (resolution) {
    case 8: case 16: case 24: format = {int(resolution), false}; return true;
    case 32: format = {32, true}; return true;
    default: return false;
    }
}

namespace {

// Integer samples are scaled by 2^(bits-1): -1.0 maps to the most negative
// value and +1.0 clips to the most positive one.
template <int Bytes>
std::int32_t readInteger(const std::uint8_t* p, ByteOrder order)
{
    std::uint32_t v = 0;
    for (int i = 0; i < Bytes; ++i) {
        int index = order == ByteOrder::LittleEndian ? Bytes - 1 - i : i;
        v = (v << 8) | p[index];
    }
    v <<= 8 * (4 - Bytes);                  // sign lives in the top bit
    return std::int32_t(v);
}

template <int Bytes>
void writeInteger(std::uint8_t* p, std::int32_t value, ByteOrder order)
{
    std::uint32_t v = std::uint32_t(value);
    for (int i = 0; i < Bytes; ++i) {
        int index = order == ByteOrder::LittleEndian ? i : Bytes - 1 - i;
        p[index] = std::uint8_t(v >> (8 * i));
    }
}

template <int Bytes>
void decodeIntegers(const std::uint8_t* in, float* out, std::size_t count, ByteOrder order)
{
    constexpr float scale = 1.0f / 2147483648.0f;
    for (std::size_t i = 0; i < count; ++i, in += Bytes)
        out[i] = float(readInteger<Bytes>(in, order)) * scale;
}

// Rounds to the nearest step and clips (NaN gives the lowest value). Plain
// arithmetic: the runtime's nearbyint saves and restores the floating-point
// environment on every call, which costs more than all the rest.
std::int32_t quantise(float sample, double full)
{
    double v = double(sample) * full;
    if (!(v >= -full))
        return std::int32_t(-full);
    if (v >= full - 1)
        return std::int32_t(full - 1);
    return std::int32_t(std::int64_t(v + (v >= 0.0 ? 0.5 : -0.5)));
}

template <int Bytes>
void encodeIntegers(const float* in, std::uint8_t* out, std::size_t count, ByteOrder order)
{
    constexpr double full = double(1u << (8 * Bytes - 1));
    for (std::size_t i = 0; i < count; ++i, out += Bytes)
        writeInteger<Bytes>(out, quantise(in[i], full), order);
}

std::uint32_t floatBits(float f) { std::uint32_t u; std::memcpy(&u, &f, 4); return u; }
float bitsFloat(std::uint32_t u) { float f; std::memcpy(&f, &u, 4); return f; }

} // namespace

void decodeSamples(const std::uint8_t* in, float* out, std::size_t count, SampleFormat format, ByteOrder order)
{
    if (format.isFloat) {
        for (std::size_t i = 0; i < count; ++i, in += 4)
            out[i] = bitsFloat(std::uint32_t(readInteger<4>(in, order)));
        return;
    }
    if (format.bits == 16 && order == ByteOrder::LittleEndian) {   // the common case, kept fast
        for (std::size_t i = 0; i < count; ++i, in += 2)
            out[i] = float(std::int16_t(std::uint16_t(in[0] | in[1] << 8))) * (1.0f / 32768.0f);
        return;
    }
    switch (format.bits) {
    case 8:   // 8-bit WAV data is unsigned with 128 as silence
        for (std::size_t i = 0; i < count; ++i)
            out[i] = (float(in[i]) - 128.0f) * (1.0f / 128.0f);
        break;
    case 16: decodeIntegers<2>(in, out, count, order); break;
    case 24: decodeIntegers<3>(in, out, count, order); break;
    case 32: decodeIntegers<4>(in, out, count, order); break;
    }
}

void encodeSamples(const float* in, std::uint8_t* out, std::size_t count, SampleFormat format, ByteOrder order)
{
    if (format.isFloat) {
        for (std::size_t i = 0; i < count; ++i, out += 4)
            writeInteger<4>(out, std::int32_t(floatBits(in[i])), order);
        return;
    }
    switch (format.bits) {
    case 8:
        for (std::size_t i = 0; i < count; ++i)
            out[i] = std::uint8_t(quantise(in[i], 128.0) + 128);
        break;
    case 16: encodeIntegers<2>(in, out, count, order); break;
    case 24: encodeIntegers<3>(in, out, count, order); break;
    case 32: encodeIntegers<4>(in, out, count, order); break;
    }
}

} // namespace audiocore
