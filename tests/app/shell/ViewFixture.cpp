#include "ViewFixture.h"

#include <fstream>

#include <gtest/gtest.h>

#include "classlib/com/SafeArray.h"

CShellTestApp& TheShellApp()
{
    static CShellTestApp* pApp = [] {
        // The device lives as long as the program: it must not depend on the
        // apartment of whichever case asks for the application first.
        static testing_support::ComApartment apartment;
        auto* pNew = new CShellTestApp;
        EXPECT_EQ(CreateEngineObject(CLSID_MmePlaybackDriver, IID_IAudioDevice, &pNew->m_device.p), S_OK);
        return pNew;
    }();
    // Other tests of this program make their own application object current,
    // as the application and as the thread.
    AfxSetApp(pApp);
    AfxSetThread(pApp);
    return *pApp;
}

CAudioDoc* NewDocument(const std::vector<float>& samples, long nRate, short nChannels)
{
    TheShellApp();
    auto* pDoc = new CAudioDoc;
    pDoc->m_bAutoDelete = FALSE;
    CComPtr<IAudioStorage> source;
    EXPECT_EQ(CreateEngineObject(CLSID_AudioStorage, IID_IAudioStorage, &source.p), S_OK);
    CComQIPtr<IAudioWriter> writer(source);
    CComSafeArray block(VT_R4, static_cast<ULONG>(samples.size()));
    std::copy(samples.begin(), samples.end(), static_cast<float*>(block.Get()->pvData));
    writer->SetFormat(nRate, nChannels);
    writer->BeginWrite();
    if (!samples.empty())
        writer->WriteBlock(block.Get());
    writer->EndWrite();
    CComPtr<IUnknown> audio;
    source->GetData(&audio);
    const auto nFrames = static_cast<LONGLONG>(samples.size() / nChannels);
    if (audio) {
        EXPECT_EQ(pDoc->m_pAudio->ReplaceAll(audio, 0, nFrames), S_OK);
    }
    pDoc->m_pStorage->SetFormat(nRate, nChannels);
    return pDoc;
}

std::vector<float> RampSamples(int64_t nStart, int64_t nEnd, short nChannels)
{
    std::vector<float> samples;
    for (int64_t f = nStart; f < nEnd; ++f)
        for (short c = 0; c < nChannels; ++c)
            samples.push_back(static_cast<float>(f + 1) / 100000.0f * static_cast<float>(c + 1));
    return samples;
}

CAudioDoc* NewRampDocument(int64_t nFrames, long nRate, short nChannels)
{
    return NewDocument(RampSamples(0, nFrames, nChannels), nRate, nChannels);
}

int64_t LengthOf(IAudioObject* pAudio)
{
    CComQIPtr<IAudioReader> reader(pAudio);
    LONGLONG nLength = -1;
    if (reader)
        reader->GetLength(&nLength);
    return nLength;
}

std::vector<float> SamplesOf(IAudioObject* pAudio)
{
    CComQIPtr<IAudioReader> reader(pAudio);
    long nRate = 0;
    short nChannels = 0;
    const int64_t nLength = LengthOf(pAudio);
    if (!reader || nLength <= 0 || FAILED(reader->GetFormat(&nRate, &nChannels)))
        return {};
    CComSafeArray block(VT_R4, static_cast<ULONG>(nLength * nChannels));
    SAFEARRAY* pArray = block.Get();
    reader->BeginRead();
    reader->ReadBlock(0, &pArray);
    reader->EndRead();
    const auto* pData = static_cast<const float*>(pArray->pvData);
    return std::vector<float>(pData, pData + nLength * nChannels);
}

ViewWindow::ViewWindow(CAudioDoc* pDoc, int nWidth, int nHeight) : m_pDoc(pDoc)
{
    m_context.m_pNewViewClass = RUNTIME_CLASS(CWaveView);
    m_context.m_pCurrentDoc = pDoc;
    m_pFrame = new CFrameWnd;
    EXPECT_TRUE(m_pFrame->Create(nullptr, "Wave view test", WS_OVERLAPPEDWINDOW, CRect(0, 0, nWidth, nHeight),
                                 nullptr, nullptr, 0, &m_context));
    POSITION pos = pDoc->GetFirstViewPosition();
    m_pView = static_cast<CWaveView*>(pDoc->GetNextView(pos));
    m_pFrame->ShowWindow(SW_SHOW);
    m_pFrame->SetActiveView(m_pView);
    m_pFrame->RecalcLayout();
    pDoc->UpdateAllViews(nullptr, HINT_NEW_RECORDING);
    DispatchUntil([] { return false; }, 100);
}

ViewWindow::~ViewWindow()
{
    m_pFrame->DestroyWindow();
    delete m_pDoc;
}

void ViewWindow::Command(UINT nID)
{
    m_pView->SendMessage(WM_COMMAND, nID);
}

CommandState ViewWindow::State(UINT nID)
{
    CRecordingCmdUI ui;
    ui.m_nID = nID;
    ui.m_state.handled = ui.DoUpdate(m_pView, FALSE) != FALSE;
    return ui.m_state;
}

void ViewWindow::Select(int64_t nStart, int64_t nEnd)
{
    Display()->put_SelectionStart(nStart);
    Display()->put_SelectionEnd(nEnd);
}

std::pair<int64_t, int64_t> ViewWindow::Selection() const
{
    const CSection selection = m_pView->GetSelection();
    return {selection.m_nStart, selection.m_nEnd};
}

std::pair<int64_t, int64_t> ViewWindow::ViewRange() const
{
    const CSection view = m_pView->GetView();
    return {view.m_nStart, view.m_nEnd};
}

int64_t ViewWindow::Cursor() const
{
    LONGLONG nPosition = -1;
    Display()->get_Cursor(&nPosition);
    return nPosition;
}

void ViewWindow::SetCursor(int64_t nPosition)
{
    Display()->put_Cursor(nPosition);
}

void ViewWindow::SetMask(long nMask)
{
    Display()->put_ChannelMask(nMask);
}

std::vector<std::string> UndoNames(CAudioDoc* pDoc)
{
    CStringList names;
    pDoc->GetUndoNames(names);
    std::vector<std::string> result;
    for (POSITION pos = names.GetHeadPosition(); pos;)
        result.emplace_back(names.GetNext(pos));
    return result;
}

void WriteWave(const std::string& path, const std::vector<std::pair<int, bool>>& stretches)
{
    std::vector<int16_t> samples;
    for (const auto& [frames, loud] : stretches) {
        for (int i = 0; i < frames; ++i)
            samples.push_back(loud ? static_cast<int16_t>(i % 2 ? -16384 : 16384) : 0);
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t rate = 8000, byteRate = rate * 2, riffBytes = 36 + dataBytes, fmtBytes = 16;
    const uint16_t pcm = 1, channels = 1, blockAlign = 2, bits = 16;
    std::ofstream file(path, std::ios::binary);
    auto put = [&file](const void* data, size_t size) { file.write(static_cast<const char*>(data), size); };
    put("RIFF", 4), put(&riffBytes, 4), put("WAVEfmt ", 8), put(&fmtBytes, 4), put(&pcm, 2), put(&channels, 2);
    put(&rate, 4), put(&byteRate, 4), put(&blockAlign, 2), put(&bits, 2), put("data", 4), put(&dataBytes, 4);
    put(samples.data(), dataBytes);
}
