// audio-object-client: the other process of the marshalling test. It
// unmarshals an audio object from the file named on its command line, reads
// it, has it copy itself into an object of this process and checks the copy.
// The exit code tells which step failed (0: all good).
#include <windows.h>
#include <ole2.h>

#include "AudioCore.h"
#include "classlib/com/ComPtr.h"
#include "classlib/com/SafeArray.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<float> ReadAll(IAudioReader* reader, LONGLONG frames, short channels)
{
    CComSafeArray block(VT_R4, static_cast<ULONG>(frames * channels));
    if (FAILED(reader->ReadBlock(0, block.GetAddress())))
        return {};
    SafeArrayData<float> data(block);
    return std::vector<float>(data.Data(), data.Data() + data.Size());
}

int Check(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory || bytes.empty())
        return 10;
    std::copy(bytes.begin(), bytes.end(), static_cast<char*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    CComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream)))
        return 11;

    CComPtr<IAudioObject> remote;
    if (FAILED(CoUnmarshalInterface(stream, IID_IAudioObject, reinterpret_cast<void**>(&remote))))
        return 12;
    CComQIPtr<IAudioReader> reader(remote.p);
    LONG rate = 0;
    SHORT channels = 0;
    LONGLONG frames = 0;
    if (!reader || FAILED(reader->GetFormat(&rate, &channels)) || FAILED(reader->GetLength(&frames)))
        return 13;
    if (rate != 48000 || channels != 2 || frames != 3000)
        return 14;
    const std::vector<float> remoteSamples = ReadAll(reader, frames, channels);

    CComPtr<IAudioObject> local;
    if (FAILED(CoCreateInstance(CLSID_AudioObject, nullptr, CLSCTX_INPROC_SERVER, IID_IAudioObject,
                                reinterpret_cast<void**>(&local))))
        return 15;
    // The remote object fills ours through its interfaces, reading back
    // from an object of its own process.
    if (FAILED(remote->CopyTo(local)))
        return 16;
    CComQIPtr<IAudioReader> localReader(local.p);
    if (ReadAll(localReader, frames, channels) != remoteSamples || remoteSamples.empty())
        return 17;
    CComQIPtr<ILabelList> labels(local.p);
    LONG count = 0;
    if (!labels || FAILED(labels->GetCount(&count)) || count != 1)
        return 18;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 3;
    const int result = Check(argv[1]);
    CoUninitialize();
    return result;
}
