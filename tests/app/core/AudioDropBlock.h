#pragma once
// A block of audio dropped by another window, as the sending process writes
// it: the drop point, the source window, the channel mask, then the
// marshalled audio object with its length.
#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "AudioCore.h"

namespace testing_support {

inline std::vector<BYTE> AudioDropBlock(IAudioObject* audio, int32_t mask, POINT point = {}, HWND source = nullptr)
{
    IStream* stream = nullptr;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    if (!stream)
        return {};
    EXPECT_EQ(CoMarshalInterface(stream, IID_IAudioObject, audio, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL), S_OK);
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(stream, &memory);
    ULARGE_INTEGER end = {};
    stream->Seek({}, STREAM_SEEK_CUR, &end);
    const uint32_t length = static_cast<uint32_t>(end.QuadPart);
    const uint32_t window = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(source));
    std::vector<BYTE> block(32 + length);
    std::memcpy(&block[0], &point.x, 4);
    std::memcpy(&block[4], &point.y, 4);
    std::memcpy(&block[8], &window, 4);
    std::memcpy(&block[24], &mask, 4);
    std::memcpy(&block[28], &length, 4);
    std::memcpy(&block[32], GlobalLock(memory), length);
    GlobalUnlock(memory);
    stream->Release();
    return block;
}

} // namespace testing_support
