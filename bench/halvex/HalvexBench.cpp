// halvex-bench: exports a WAV file through Halvex.dll as the program does
// (COM, IExportFilter, ICoreTask) at 128 kbit/s CBR and at VBR quality 2,
// times both, and compares the MP3 audio frames with LAME's own files.
//
//   halvex-bench SOURCE.wav OUT-CBR.mp3 OUT-VBR.mp3 LAME-CBR.mp3 LAME-VBR.mp3 LAME-CBR-SECONDS LAME-VBR-SECONDS
//
// Run by bench/halvex/run, which makes the input and times lame.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "AudioCore.h"
#include "TestAudioReader.h"

namespace {

const wchar_t kClsidText[] = L"{71A6C210-5EB3-4C4C-954B-4C7A49E78618}";

// A 16-bit PCM WAV file mapped into memory.
class MappedWav
{
public:
    explicit MappedWav(const char* path)
    {
        m_file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (m_file == INVALID_HANDLE_VALUE)
            return;
        LARGE_INTEGER size;
        GetFileSizeEx(m_file, &size);
        m_mapping = CreateFileMappingA(m_file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (m_mapping)
            m_bytes = static_cast<const unsigned char*>(MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, 0));
        if (m_bytes)
            Parse(static_cast<size_t>(size.QuadPart));
    }
    ~MappedWav()
    {
        if (m_bytes)
            UnmapViewOfFile(m_bytes);
        if (m_mapping)
            CloseHandle(m_mapping);
        if (m_file != INVALID_HANDLE_VALUE)
            CloseHandle(m_file);
    }
    MappedWav(const MappedWav&) = delete;
    MappedWav& operator=(const MappedWav&) = delete;

    bool Ok() const { return m_samples && m_channels > 0 && m_rate > 0; }
    LONG Rate() const { return m_rate; }
    short Channels() const { return m_channels; }
    LONGLONG Frames() const { return m_frames; }

    // 16-bit samples become floats that the filter turns back into the
    // same 16-bit values.
    float Sample(LONGLONG frame, int channel) const
    {
        short value = 0;
        std::memcpy(&value, m_samples + 2 * (frame * m_channels + channel), 2);
        return value * (1.0f / 32767.0f);
    }

private:
    void Parse(size_t size)
    {
        if (size < 12 || std::memcmp(m_bytes, "RIFF", 4) != 0 || std::memcmp(m_bytes + 8, "WAVE", 4) != 0)
            return;
        size_t offset = 12;
        while (offset + 8 <= size) {
            unsigned chunkSize = 0;
            std::memcpy(&chunkSize, m_bytes + offset + 4, 4);
            if (std::memcmp(m_bytes + offset, "fmt ", 4) == 0 && offset + 24 <= size) {
                unsigned short bits = 0;
                std::memcpy(&m_channels, m_bytes + offset + 10, 2);
                std::memcpy(&m_rate, m_bytes + offset + 12, 4);
                std::memcpy(&bits, m_bytes + offset + 22, 2);
                if (bits != 16)
                    return;
            } else if (std::memcmp(m_bytes + offset, "data", 4) == 0 && m_channels > 0) {
                const size_t available = std::min<size_t>(chunkSize, size - offset - 8);
                m_samples = m_bytes + offset + 8;
                m_frames = static_cast<LONGLONG>(available / (2 * m_channels));
                return;
            }
            offset += 8 + chunkSize + (chunkSize & 1);
        }
    }

    HANDLE m_file = INVALID_HANDLE_VALUE;
    HANDLE m_mapping = nullptr;
    const unsigned char* m_bytes = nullptr;
    const unsigned char* m_samples = nullptr;
    short m_channels = 0;
    LONG m_rate = 0;
    LONGLONG m_frames = 0;
};

BSTR Bstr(const std::string& text)
{
    const std::wstring wide(text.begin(), text.end());
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// Open, Start and wait as the program's progress dialog does; seconds, or
// a negative value when the export failed.
double TimedExport(IExportFilter* filter, const std::string& target, TestAudioReader& reader)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    BSTR path = Bstr(target);
    HRESULT result = filter->Open(path, &reader);
    SysFreeString(path);
    ICoreTask* task = nullptr;
    if (SUCCEEDED(result))
        result = filter->QueryInterface(IID_ICoreTask, reinterpret_cast<void**>(&task));
    if (SUCCEEDED(result))
        result = task->Start();
    VARIANT_BOOL running = VARIANT_TRUE;
    while (SUCCEEDED(result) && running) {
        Sleep(10);
        result = task->IsRunning(&running);
    }
    float progress = 0;
    if (SUCCEEDED(result))
        result = task->GetProgress(&progress);
    if (task)
        task->Release();
    QueryPerformanceCounter(&end);
    if (FAILED(result)) {
        std::printf("export to %s failed: 0x%08lX\n", target.c_str(), static_cast<unsigned long>(result));
        return -1;
    }
    return static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
}

// Variable bit rate, quality 2 (track bar 7), lowest minimum bit rate, no
// maximum: chosen in the settings dialog as a user would.
HRESULT ChooseVbrQuality2(IExportFilter* filter)
{
    std::thread user([] {
        HWND dialog = nullptr;
        for (int wait = 0; !dialog && wait < 500; ++wait) {
            dialog = FindWindowA("#32770", "Lame Encoder Settings");
            if (!dialog || !IsWindowVisible(dialog)) {
                dialog = nullptr;
                Sleep(20);
            }
        }
        if (!dialog)
            return;
        SendDlgItemMessageA(dialog, 208, BM_CLICK, 0, 0);
        SendDlgItemMessageA(dialog, 206, CB_SETCURSEL, 0, 0);
        SendDlgItemMessageA(dialog, 210, TBM_SETPOS, TRUE, 7);
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    BSTR name = Bstr("MP3");
    const HRESULT result = filter->ShowOptions(name, nullptr);
    SysFreeString(name);
    user.join();
    return result;
}

std::string ReadAll(const std::string& path)
{
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return bytes;
    char buffer[1 << 16];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, read);
    std::fclose(file);
    return bytes;
}

size_t FrameLength(const std::string& mp3, size_t offset)
{
    static const int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[] = {44100, 48000, 32000, 0};
    if (offset + 4 > mp3.size())
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(mp3.data() + offset);
    if (b[0] != 0xFF || (b[1] & 0xFE) != 0xFA)
        return 0;
    const int bitrate = kBitrates[b[2] >> 4];
    const int rate = kRates[(b[2] >> 2) & 3];
    if (bitrate == 0 || rate == 0)
        return 0;
    return 144 * bitrate * 1000 / rate + ((b[2] >> 1) & 1);
}

// The audio frames: without an ID3v2 tag in front, the ID3v1 tag at the
// end and the encoder's Info/Xing tag frame.
std::vector<std::string> AudioFrames(const std::string& mp3)
{
    std::string body = mp3;
    if (body.size() >= 128 && body.compare(body.size() - 128, 3, "TAG") == 0)
        body.resize(body.size() - 128);
    size_t offset = 0;
    if (body.size() >= 10 && body.compare(0, 3, "ID3") == 0) {
        const auto* b = reinterpret_cast<const unsigned char*>(body.data());
        offset = 10 + ((b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F));
    }
    std::vector<std::string> frames;
    for (size_t length; (length = FrameLength(body, offset)) != 0; offset += length)
        frames.push_back(body.substr(offset, length));
    if (!frames.empty() && frames[0].size() > 40 &&
        (frames[0].compare(36, 4, "Info") == 0 || frames[0].compare(36, 4, "Xing") == 0))
        frames.erase(frames.begin());
    return frames;
}

void Compare(const char* label, double lameSeconds, double oursSeconds, const std::string& lameFile,
             const std::string& ourFile)
{
    const std::vector<std::string> lame = AudioFrames(ReadAll(lameFile));
    const std::vector<std::string> ours = AudioFrames(ReadAll(ourFile));
    size_t different = 0, first = 0;
    for (size_t i = 0; i < std::min(lame.size(), ours.size()); ++i) {
        if (lame[i] != ours[i] && different++ == 0)
            first = i;
    }
    std::string verdict;
    if (lame.size() != ours.size())
        verdict = "DIFFERENT: " + std::to_string(ours.size()) + " frames against " + std::to_string(lame.size());
    else if (different == 0 && !ours.empty())
        verdict = "identical (" + std::to_string(ours.size()) + " frames)";
    else
        verdict = std::to_string(different) + " of " + std::to_string(ours.size()) + " frames differ, the first is frame " +
                  std::to_string(first);
    std::printf("%-16s %10.2f %12.2f %8.3f   %s\n", label, lameSeconds, oursSeconds,
                lameSeconds > 0 ? oursSeconds / lameSeconds : 0.0, verdict.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::fprintf(stderr, "usage: halvex-bench SOURCE.wav OUT-CBR OUT-VBR LAME-CBR LAME-VBR LAME-CBR-S LAME-VBR-S\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    int status = 1;
    {
        MappedWav wav(argv[1]);
        TestAudioReader reader(wav.Rate(), wav.Channels(), wav.Frames(),
                               [&wav](LONGLONG frame, int channel) { return wav.Sample(frame, channel); });
        CLSID clsid;
        IExportFilter* cbr = nullptr;
        IExportFilter* vbr = nullptr;
        CLSIDFromString(kClsidText, &clsid);
        if (!wav.Ok())
            std::fprintf(stderr, "cannot read %s as 16-bit PCM WAV\n", argv[1]);
        else if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IExportFilter,
                                         reinterpret_cast<void**>(&cbr))) ||
                 FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IExportFilter,
                                         reinterpret_cast<void**>(&vbr))))
            std::fprintf(stderr, "Halvex.dll is not registered\n");
        else if (FAILED(ChooseVbrQuality2(vbr)))
            std::fprintf(stderr, "the settings dialog did not run\n");
        else {
            const double cbrSeconds = TimedExport(cbr, argv[2], reader);
            const double vbrSeconds = TimedExport(vbr, argv[3], reader);
            if (cbrSeconds >= 0 && vbrSeconds >= 0) {
                std::printf("%.1f minutes of %d-channel audio\n", wav.Frames() / 44100.0 / 60.0, 2);
                std::printf("%-16s %10s %12s %8s   %s\n", "export", "lame (s)", "Halvex (s)", "ratio",
                            "MP3 audio frames");
                Compare("CBR 128 kbit/s", std::atof(argv[6]), cbrSeconds, argv[4], argv[2]);
                Compare("VBR quality 2", std::atof(argv[7]), vbrSeconds, argv[5], argv[3]);
                status = 0;
            }
        }
        if (cbr)
            cbr->Release();
        if (vbr)
            vbr->Release();
    }
    CoUninitialize();
    return status;
}
