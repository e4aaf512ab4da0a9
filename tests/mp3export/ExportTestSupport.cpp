#include "ExportTestSupport.h"

#include <objbase.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "ScratchFolder.h"
#include "TestSupport.h"

namespace {

const wchar_t kClsidText[] = L"{71A6C210-5EB3-4C4C-954B-4C7A49E78618}";

std::string UnixPath(const std::string& windowsPath)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (!toUnix)
        return std::string();
    const std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* unixPath = toUnix(wide.c_str());
    if (!unixPath)
        return std::string();
    std::string result = unixPath;
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

// Wine starts Linux programs but gives no exit code for them: the command
// renames its result into place when done, and the caller waits for it.
bool RunLinuxCommand(const std::string& shellCommand, const std::string& resultPath)
{
    std::string commandLine = "/bin/sh -c \"" + shellCommand + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA("Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int wait = 0; wait < 600; ++wait) {
        if (GetFileAttributesA(resultPath.c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
        Sleep(50);
    }
    return false;
}

template <typename Value>
Value Read(const std::string& bytes, size_t offset)
{
    Value value{};
    if (offset + sizeof value <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

} // namespace

Text::Text(const std::string& text) : m_bstr(nullptr)
{
    const std::wstring wide(text.begin(), text.end());
    m_bstr = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string Narrow(BSTR text)
{
    std::string result;
    for (UINT i = 0; i < SysStringLen(text); ++i)
        result += static_cast<char>(text[i]);
    return result;
}

HRESULT CreateFilter(Ref<IExportFilter>& filter)
{
    CLSID clsid;
    HRESULT result = CLSIDFromString(kClsidText, &clsid);
    if (SUCCEEDED(result))
        result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IExportFilter, filter.OutVoid());
    return result;
}

HRESULT ExportThroughFilter(IExportFilter* filter, const std::string& path, TestAudioReader& reader, const Tags& tags)
{
    HRESULT result = filter->Open(Text(path), &reader);
    if (FAILED(result))
        return result;
    Ref<IMetaDataWriter> metaData;
    Ref<ICoreTask> task;
    result = filter->QueryInterface(IID_IMetaDataWriter, metaData.OutVoid());
    if (SUCCEEDED(result))
        result = metaData->SetMetaData(Text(tags.title), Text(tags.artist), Text(tags.album), Text(tags.year),
                                       Text(tags.genre));
    if (SUCCEEDED(result))
        result = filter->QueryInterface(IID_ICoreTask, task.OutVoid());
    if (SUCCEEDED(result))
        result = task->Start();
    if (FAILED(result))
        return result;
    VARIANT_BOOL running = VARIANT_TRUE;
    for (int wait = 0; running && wait < 6000; ++wait) {
        if (FAILED(task->IsRunning(&running)))
            return E_FAIL;
        if (running)
            Sleep(10);
    }
    float progress = 0;
    return running ? E_ABORT : task->GetProgress(&progress);
}

HRESULT WithSettingsDialog(IExportFilter* filter, const std::function<void(HWND dialog)>& drive)
{
    std::thread driver([&drive] {
        // The dialog is shown once it has been filled.
        HWND dialog = nullptr;
        for (int wait = 0; !dialog && wait < 500; ++wait) {
            dialog = FindWindowA("#32770", "Lame Encoder Settings");
            if (!dialog || !IsWindowVisible(dialog)) {
                dialog = nullptr;
                Sleep(20);
            }
        }
        if (dialog)
            drive(dialog);
    });
    const HRESULT result = filter->ShowOptions(Text("MP3"), nullptr);
    driver.join();
    return result;
}

bool DecodeMp3(const std::string& mp3Path, DecodedAudio& audio)
{
    const std::string wavPath = mp3Path + ".wav";
    const std::string source = UnixPath(mp3Path);
    const std::string target = UnixPath(wavPath);
    if (source.empty() || target.empty())
        return false;
    const std::string command = "lame --quiet --decode '" + source + "' '" + target + ".part' && mv '" + target +
                                ".part' '" + target + "'";
    if (!RunLinuxCommand(command, wavPath))
        return false;
    const std::string wav = ReadWholeFile(wavPath);
    DeleteFileA(wavPath.c_str());
    if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
        return false;
    // Walk the chunks for "fmt " and "data".
    size_t offset = 12;
    size_t dataOffset = 0, dataSize = 0;
    while (offset + 8 <= wav.size()) {
        const std::string id = wav.substr(offset, 4);
        const auto size = Read<uint32_t>(wav, offset + 4);
        if (id == "fmt ") {
            audio.channels = Read<uint16_t>(wav, offset + 10);
            audio.rate = static_cast<int>(Read<uint32_t>(wav, offset + 12));
        } else if (id == "data") {
            dataOffset = offset + 8;
            dataSize = std::min<size_t>(size, wav.size() - dataOffset);
            break;
        }
        offset += 8 + size + (size & 1);
    }
    if (audio.channels <= 0 || dataOffset == 0)
        return false;
    audio.samples.assign(audio.channels, {});
    const size_t count = dataSize / 2;
    for (size_t i = 0; i < count; ++i)
        audio.samples[i % audio.channels].push_back(Read<int16_t>(wav, dataOffset + 2 * i) / 32768.0);
    return true;
}

double RootMeanSquare(const std::vector<double>& samples)
{
    double sum = 0;
    for (double sample : samples)
        sum += sample * sample;
    return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

FirstFrame ReadFirstFrame(const std::string& mp3)
{
    static const int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    FirstFrame frame;
    for (size_t offset = 0; offset + 4 <= mp3.size(); ++offset) {
        const auto b0 = static_cast<unsigned char>(mp3[offset]);
        const auto b1 = static_cast<unsigned char>(mp3[offset + 1]);
        if (b0 != 0xFF || (b1 & 0xFE) != 0xFA) // MPEG-1 layer III sync
            continue;
        const auto b2 = static_cast<unsigned char>(mp3[offset + 2]);
        const auto b3 = static_cast<unsigned char>(mp3[offset + 3]);
        frame.found = true;
        frame.bitrateKbps = kBitrates[b2 >> 4];
        frame.channelMode = b3 >> 6;
        const size_t sideInfo = frame.channelMode == 3 ? 17 : 32;
        frame.marker = mp3.substr(offset + 4 + sideInfo, 4);
        break;
    }
    return frame;
}
