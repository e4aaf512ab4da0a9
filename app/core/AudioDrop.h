#pragma once
// Audio that a window of another process drops on the program arrives in a
// shared block named like the drop message: the drop point, the source
// window, the channel mask and the marshalled audio object.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "AudioCore.h"

// The name of the registered drop message and of the shared block.
extern const char kAudioDropMessageName[];
// The number of the registered drop message.
UINT AudioDropMessage();

struct DroppedAudio
{
    IAudioObject* pAudio = nullptr; // one reference, the caller's
    int32_t nChannelMask = 0;
};

// Reads the block of that many bytes. A block too short for its header, or
// whose marshalled part claims more bytes than the block holds, or whose
// object cannot be unmarshalled, gives no audio (S_OK only with audio).
HRESULT ReadDroppedAudio(const void* pBlock, size_t nBlockSize, DroppedAudio& dropped);

// Opens and maps the shared block of that size and reads it.
HRESULT ReadSharedDropBlock(size_t nBlockSize, DroppedAudio& dropped);
