#include "MapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ColorMapView.h"
#include "EngineServerSupport.h"
#include "document/AudioDoc.h"
#include "classlib/core/ModuleState.h"
#include "classlib/docview/DocTemplate.h"
#include "classlib/docview/FrameWnd.h"

namespace map_test {

namespace {

const char kProfileKey[] = "Software\\Tarnwick Tests\\V-EKO Tarnwick 5";
const UINT kSpectrogramTemplate = 133;

} // namespace

CMapTestApp::CMapTestApp() : CWinApp("V-EKO Tarnwick 5")
{
    AfxWinInitState(GetModuleHandleA(nullptr), const_cast<LPSTR>(""), SW_SHOWNORMAL);
    SetRegistryKey("Tarnwick Tests");
    AddDocTemplate(new CMultiDocTemplate(kSpectrogramTemplate, RUNTIME_CLASS(CAudioDoc), RUNTIME_CLASS(CFrameWnd),
                                         RUNTIME_CLASS(CColorMapView)));
}

CMapTestApp& MapTestApp()
{
    static CMapTestApp app;
    return app;
}

// An application object makes itself the current application and thread
// as it is made: both go back to what they were.
CMapAppScope::CMapAppScope() : m_pPrevious(AfxGetApp()), m_pPreviousThread(AfxGetThread())
{
    CMapTestApp& app = MapTestApp();
    AfxSetApp(&app);
    AfxSetThread(&app);
}

CMapAppScope::~CMapAppScope()
{
    if (m_pPrevious)
        AfxSetApp(m_pPrevious);
    if (m_pPreviousThread)
        AfxSetThread(m_pPreviousThread);
}

void SetSetting(const char* section, const char* entry, int value)
{
    MapTestApp().WriteProfileInt(section, entry, value);
}

void ClearMapSettings()
{
    for (const char* section : {"Spectrogram", "Wavelet Transform"}) {
        const std::string key = std::string(kProfileKey) + "\\" + section;
        RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
    }
}

CAudioDoc* NewDocumentWith(const std::vector<float>& samples, short channels, long rate)
{
    MapTestApp();
    auto* pDoc = new CAudioDoc;
    pDoc->m_bAutoDelete = FALSE;
    auto source = engine_test::ObjectWith(samples, channels, rate);
    const LONGLONG frames = static_cast<LONGLONG>(samples.size() / channels);
    EXPECT_EQ(pDoc->m_pAudio->Insert(0, source, 0, frames), S_OK);
    return pDoc;
}

std::vector<float> Sine(double frequency, long rate, int64_t frames, double amplitude)
{
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * frequency * i / rate));
    return samples;
}

std::vector<float> Chirp(double from, double to, long rate, int64_t frames)
{
    const double seconds = static_cast<double>(frames) / rate;
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        samples[i] = static_cast<float>(std::sin(2 * std::numbers::pi * (from * t + (to - from) * t * t / (2 * seconds))));
    }
    return samples;
}

std::vector<float> Stereo(const std::vector<float>& left, const std::vector<float>& right)
{
    std::vector<float> samples;
    samples.reserve(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        samples.push_back(left[i]);
        samples.push_back(right[i]);
    }
    return samples;
}

bool RunToEnd(IAudioTask& task)
{
    if (!task.Start())
        return false;
    const DWORD start = GetTickCount();
    while (task.IsRunning()) {
        if (GetTickCount() - start > 60000)
            return false;
        Sleep(5);
    }
    return true;
}

} // namespace map_test
