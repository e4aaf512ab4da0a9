#pragma once
// VST program (.fxp) and bank (.fxb) files, in plain C++. Both are
// big-endian chunk files that start with "CcnK" and the byte count of the
// rest of the file:
//
//   program  "FxCk" (parameters) or "FPCh" (opaque chunk), version 1,
//            plug-in id, plug-in version, parameter count, name[28] (NUL
//            padded), then parameter count floats, or a u32 size and the chunk
//   bank     "FxBk" (a program record per program) or "FBCh" (opaque chunk),
//            version 1 or 2, plug-in id, plug-in version, program count,
//            (version 2) current program, 124 reserved bytes (128 in
//            version 1), then the programs or a u32 size and the chunk
//
// Readers refuse anything truncated, foreign or inconsistent and then give
// nothing; the byte count in the header is not trusted (other hosts write it
// loosely), every count is bounded by the bytes actually present.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace audiocore {

struct VstProgram
{
    std::string name;                   // at most 27 bytes are kept
    bool isChunk = false;
    std::vector<float> parameters;      // when !isChunk
    std::vector<std::uint8_t> chunk;    // when isChunk
};

struct VstProgramFile
{
    std::int32_t plugInId = 0;
    std::int32_t plugInVersion = 0;
    VstProgram program;
};

struct VstBankFile
{
    std::int32_t plugInId = 0;
    std::int32_t plugInVersion = 0;
    std::int32_t currentProgram = 0;
    bool isChunk = false;
    std::int32_t programCount = 0;      // for a chunk bank, as the plug-in reports
    std::vector<VstProgram> programs;   // when !isChunk
    std::vector<std::uint8_t> chunk;    // when isChunk
};

std::vector<std::uint8_t> WriteProgramFile(const VstProgramFile& file);
std::optional<VstProgramFile> ReadProgramFile(std::span<const std::uint8_t> bytes);

// Written as version 2 (with the current program).
std::vector<std::uint8_t> WriteBankFile(const VstBankFile& file);
std::optional<VstBankFile> ReadBankFile(std::span<const std::uint8_t> bytes);

} // namespace audiocore
