#pragma once
// Driving the MP3 export filter through COM as the program does, and looking
// at what it wrote.
#include <windows.h>
#include <oleauto.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioCore.h"
#include "TestAudioReader.h"

// A counted interface reference for the tests.
template <typename Interface>
class Ref
{
public:
    Ref() = default;
    ~Ref() { Reset(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Interface* operator->() const { return m_pointer; }
    Interface* Get() const { return m_pointer; }
    Interface** Out()
    {
        Reset();
        return &m_pointer;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    void Reset()
    {
        if (m_pointer)
            m_pointer->Release();
        m_pointer = nullptr;
    }

private:
    Interface* m_pointer = nullptr;
};

// A BSTR owned for the length of a call.
class Text
{
public:
    explicit Text(const std::string& text);
    ~Text() { SysFreeString(m_bstr); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator BSTR() const { return m_bstr; }

private:
    BSTR m_bstr;
};

std::string Narrow(BSTR text);

// Creates the filter by its class identifier.
HRESULT CreateFilter(Ref<IExportFilter>& filter);

struct Tags
{
    std::string title, artist, album, year, genre;
};

// Open, SetMetaData, Start, then polls IsRunning until the task ends. The
// result is Open's failure, or else GetProgress's answer after the run
// (S_OK for a successful export of a non-empty source).
HRESULT ExportThroughFilter(IExportFilter* filter, const std::string& path, TestAudioReader& reader,
                            const Tags& tags = {});

// Runs the settings dialog through ShowOptions while `drive` works on the
// dialog window from another thread; `drive` must end the dialog.
HRESULT WithSettingsDialog(IExportFilter* filter, const std::function<void(HWND dialog)>& drive);

// Decodes an MP3 file with LAME's own decoder on the Linux side.
struct DecodedAudio
{
    int channels = 0;
    int rate = 0;
    std::vector<std::vector<double>> samples; // per channel, full scale 1.0
    size_t Frames() const { return samples.empty() ? 0 : samples[0].size(); }
};
bool DecodeMp3(const std::string& mp3Path, DecodedAudio& audio);
double RootMeanSquare(const std::vector<double>& samples);

// The first MPEG audio frame header of the file and the tag-frame marker
// ("Xing" for VBR, "Info" for CBR) inside that frame, if any.
struct FirstFrame
{
    bool found = false;
    int bitrateKbps = 0;
    int channelMode = 0; // 0 stereo, 1 joint, 2 dual, 3 mono
    std::string marker;
};
FirstFrame ReadFirstFrame(const std::string& mp3);
