// A recording window inside the test program: an application object that
// offers what the recording windows need, documents made from known
// samples, a frame window with one waveform view, and the command state the
// view reports for a command.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "DialogInput.h"
#include "RecordingServices.h"
#include "TestApp.h"
#include "WaveView.h"
#include "document/AudioDoc.h"
#include "document/PlaybackDeviceSource.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/windows/CmdUI.h"

class CShellTestApp : public CTestApp, public CRecordingServices, public IPlaybackDeviceSource
{
public:
    IAudioDevice* GetPlaybackDevice() override { return m_device; }
    CComPtr<IAudioDevice> m_device;
};

CShellTestApp& TheShellApp();

// A document of the samples (interleaved), the rate and channel count.
CAudioDoc* NewDocument(const std::vector<float>& samples, long nRate, short nChannels);
// A document of nFrames frames whose sample f of channel c is (f + 1) / 100000 * (c + 1).
CAudioDoc* NewRampDocument(int64_t nFrames, long nRate, short nChannels);
std::vector<float> SamplesOf(IAudioObject* pAudio);
int64_t LengthOf(IAudioObject* pAudio);
// The names of the document's undo steps, as the document lists them.
std::vector<std::string> UndoNames(CAudioDoc* pDoc);

// A 16-bit mono WAVE file of 8000 frames per second: the loud and quiet
// stretches in turn, each that many frames long, loud ones at half scale.
void WriteWave(const std::string& path, const std::vector<std::pair<int, bool>>& stretches);

// The samples of NewRampDocument's frames [start, end), all channels.
std::vector<float> RampSamples(int64_t nStart, int64_t nEnd, short nChannels);

// What a command's update handler said.
struct CommandState
{
    bool handled = false;
    bool enabled = false;
    int check = -1;    // -1 when not set
    int radio = -1;
    std::string text;
};

class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_state.enabled = bOn != FALSE; }
    void SetCheck(int nCheck) override { m_state.check = nCheck; }
    void SetRadio(BOOL bOn) override { m_state.radio = bOn ? 1 : 0; }
    void SetText(LPCSTR lpszText) override { m_state.text = lpszText; }
    CommandState m_state;
};

// A shown frame window of 640 x 400 with one view of the document; closes
// the window and deletes the document when it ends.
class ViewWindow
{
public:
    explicit ViewWindow(CAudioDoc* pDoc, int nWidth = 640, int nHeight = 400);
    ~ViewWindow();
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    CWaveView* View() const { return m_pView; }
    CAudioDoc* Doc() const { return m_pDoc; }
    IWaveDisplay* Display() const { return m_pView->GetDisplay(); }
    CFrameWnd* Frame() const { return m_pFrame; }

    void Command(UINT nID);
    CommandState State(UINT nID);
    void Select(int64_t nStart, int64_t nEnd);
    std::pair<int64_t, int64_t> Selection() const;
    std::pair<int64_t, int64_t> ViewRange() const;
    int64_t Cursor() const;
    void SetCursor(int64_t nPosition);
    int32_t Mask() const { return m_pView->GetChannelMask(); }
    void SetMask(long nMask);

private:
    CAudioDoc* m_pDoc;
    CFrameWnd* m_pFrame = nullptr;
    CWaveView* m_pView = nullptr;
    CCreateContext m_context;
};

using dialog_input::DispatchUntil;
