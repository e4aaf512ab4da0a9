#pragma once
#include <cstddef>
#include <cstdint>

namespace audiocore {

// How one sample is stored in a file: integer PCM of 8 (unsigned), 16, 24
// or 32 bits, or 32-bit IEEE float.
struct SampleFormat {
    int bits = 16;
    bool isFloat = false;

    int bytes() const { return bits / 8; }
    bool operator==(const SampleFormat&) const = default;

    // The resolution value the program uses: 8, 16, 24, or 32 for IEEE float.
    static bool fromResolution(long resolution, SampleFormat& format);
    long resolution() const { return bits; }
};

enum class ByteOrder { LittleEndian, BigEndian };

// Converts count samples between file bytes and floats of full scale 1.0.
// Encoding rounds to nearest and clips to the representable range.
void decodeSamples(const std::uint8_t* in, float* out, std::size_t count, SampleFormat format, ByteOrder order);
void encodeSamples(const float* in, std::uint8_t* out, std::size_t count, SampleFormat format, ByteOrder order);

} // namespace audiocore
