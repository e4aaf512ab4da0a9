#include "tasks/NoiseAnalysisTask.h"

#include <algorithm>
#include <cmath>

#include "CoreResource.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/NoiseAnalysisDlg.h"
#include "document/AudioDoc.h"
#include "tasks/BlockStream.h"
#include "classlib/app/WinApp.h"
#include "classlib/docview/View.h"
#include "classlib/docview/FrameWnd.h"

namespace {

// Successive frames of the average spectrum overlap by half.
const int64_t kAverageHop = CNoiseAnalysisTask::kFrameLength / 2;
// The automatic estimate looks at about this many frames of a long range.
const int64_t kEstimateFrames = 5000;
// Its histograms have one class per decibel from -100 dB to -1 dB and above.
const int kLevelClasses = 100;
// The window kind of the engine's Fourier object: Hamming.
const long kHammingWindow = 1;

const char kGeneralSection[] = "General";
const char kShowDialogEntry[] = "ShowNoiseAnalysisDialog";

} // namespace

CNoiseAnalysisTask::CNoiseAnalysisTask(const CSection& section, CAudioDoc* pDoc, uint32_t nChannelMask,
                                       bool bAutomatic)
    : m_nPosition(section.m_nStart), m_section(section), m_pDoc(pDoc), m_nChannelMask(nChannelMask),
      m_bAutomatic(bAutomatic), m_pSource(pDoc->m_pAudio)
{
}

CNoiseAnalysisTask::CNoiseAnalysisTask(IUnknown* pSource, const CSection& section)
    : m_nPosition(section.m_nStart), m_section(section), m_pDoc(nullptr), m_nChannelMask(0xFFFFFFFFu),
      m_bAutomatic(true), m_pSource(pSource)
{
}

CNoiseAnalysisTask::~CNoiseAnalysisTask()
{
    StopWorker();
}

float CNoiseAnalysisTask::GetProgress()
{
    const int64_t nLength = m_section.m_nEnd - m_section.m_nStart;
    if (nLength <= 0)
        return 0.0f;
    const double fraction = static_cast<double>(m_nPosition - m_section.m_nStart) / static_cast<double>(nLength);
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

CString CNoiseAnalysisTask::GetName()
{
    CString name;
    name.LoadString(IDS_NOISE_ANALYSIS);
    return name;
}

void CNoiseAnalysisTask::Run()
{
    CWorkerCom com;
    m_outcome = Analyse();
}

CNoiseAnalysisTask::Outcome CNoiseAnalysisTask::Analyse()
{
    // Frames reaching far past a short range would measure whatever follows it.
    if (m_section.m_nEnd - m_section.m_nStart < kFrameLength)
        return Outcome::TooShort;

    CComPtr<IFourierTransform> fourier;
    long nRate = 0;
    short nChannels = 0;
    if (!m_pSource || FAILED(CreateEngineObject(CLSID_FourierTransform, IID_IFourierTransform, &fourier)) ||
        FAILED(m_pSource->GetFormat(&nRate, &nChannels)) || nChannels < 1 ||
        FAILED(m_block.Create(VT_R4, static_cast<ULONG>(kFrameLength * nChannels))) ||
        FAILED(fourier->SetLength(kFrameLength)))
        return Outcome::None;
    m_window.assign(kFrameLength, 0.0f);
    // The transform works in place on two values more than the frame.
    m_frame.assign(kFrameLength + 2, 0.0f);
    m_nPosition = m_section.m_nStart;

    if (FAILED(m_pSource->BeginRead()))
        return Outcome::None;
    const bool bMeasured = m_bAutomatic ? EstimateNoiseFloor(fourier, nChannels) : AverageSpectrum(fourier, nChannels);
    fourier->Close();
    m_pSource->EndRead();
    return bMeasured ? Outcome::Measured : Outcome::None;
}

bool CNoiseAnalysisTask::AverageSpectrum(IFourierTransform* pFourier, short nChannels)
{
    if (FAILED(pFourier->FillWindow(kHammingWindow, m_window.data(), kFrameLength, 1.0f)))
        return false;
    std::vector<float> weights(nChannels, 0.0f);
    int nSelected = 0;
    for (short c = 0; c < nChannels && c < 32; ++c)
        nSelected += (m_nChannelMask >> c & 1u) != 0;
    if (nSelected == 0)
        return false;
    for (short c = 0; c < nChannels && c < 32; ++c) {
        if (m_nChannelMask >> c & 1u)
            weights[c] = 1.0f / static_cast<float>(nSelected);
    }

    std::vector<double> sums(kBins, 0.0);
    int64_t nFrames = 0;
    while (!m_bAbort && m_nPosition < m_section.m_nEnd) {
        if (!AnalyseFrame(pFourier, nChannels, weights.data()))
            return false;
        for (int k = 0; k < kBins; ++k)
            sums[k] += m_magnitudes[k];
        ++nFrames;
        m_nPosition += kAverageHop;
    }
    if (m_bAbort || nFrames == 0)
        return false;
    for (int k = 0; k < kBins; ++k)
        m_profile[k] = static_cast<float>(sums[k] / static_cast<double>(nFrames));
    return true;
}

bool CNoiseAnalysisTask::EstimateNoiseFloor(IFourierTransform* pFourier, short nChannels)
{
    if (FAILED(pFourier->FillWindow(kHammingWindow, m_window.data(), kFrameLength, 0.0f)))
        return false;
    // Magnitudes of the Hamming-windowed frame scaled to full scale.
    const double scale = 1.0 / (std::sqrt(1024.0) * 0.54);
    const std::vector<float> weights(nChannels, 1.0f);
    std::vector<uint32_t> histograms(static_cast<size_t>(kBins) * kLevelClasses, 0);

    const int64_t nLength = m_section.m_nEnd - m_section.m_nStart;
    const int64_t nHop = 2 * nLength / kFrameLength < kEstimateFrames ? kAverageHop : nLength / kEstimateFrames;
    int64_t nFrames = 0;
    while (!m_bAbort && m_nPosition < m_section.m_nEnd) {
        if (!AnalyseFrame(pFourier, nChannels, weights.data()))
            return false;
        for (int k = 0; k < kBins; ++k) {
            const double v = m_magnitudes[k] * scale;
            const double level = v > 1e-5 ? std::trunc(20.0 * std::log10(v) + 100.0) : 0.0;
            const int nClass = static_cast<int>(std::clamp(level, 0.0, kLevelClasses - 1.0));
            ++histograms[static_cast<size_t>(k) * kLevelClasses + nClass];
        }
        ++nFrames;
        m_nPosition += nHop;
    }
    if (m_bAbort || nFrames == 0)
        return false;

    // Each bin's typical level three standard deviations below its mean,
    // raised by 15 dB.
    const double n = static_cast<double>(nFrames);
    for (int k = 0; k < kBins; ++k) {
        const uint32_t* counts = &histograms[static_cast<size_t>(k) * kLevelClasses];
        double mean = 0.0;
        for (int c = 0; c < kLevelClasses; ++c)
            mean += c * static_cast<double>(counts[c]);
        mean /= n;
        double variance = 0.0;
        for (int c = 0; c < kLevelClasses; ++c)
            variance += counts[c] * (c - mean) * (c - mean);
        const double deviation = std::sqrt(variance / n);
        const double level = mean - 3.0 * deviation + 15.0 - 100.0;
        m_profile[k] = static_cast<float>(std::pow(10.0, level / 20.0) / scale);
    }
    return true;
}

bool CNoiseAnalysisTask::AnalyseFrame(IFourierTransform* pFourier, short nChannels, const float* pWeights)
{
    if (FAILED(m_pSource->ReadBlock(m_nPosition, m_block.GetAddress())))
        return false;
    {
        SafeArrayData<float> samples(m_block);
        const float* s = samples.Data();
        if (!s || m_block.GetCount() != static_cast<ULONG>(kFrameLength * nChannels))
            return false;
        for (int f = 0; f < kFrameLength; ++f, s += nChannels) {
            float mixed = 0.0f;
            for (short c = 0; c < nChannels; ++c)
                mixed += s[c] * pWeights[c];
            m_frame[f] = mixed;
        }
    }
    float* frame = m_frame.data();
    return SUCCEEDED(pFourier->Multiply(frame, m_window.data(), frame, kFrameLength)) &&
           SUCCEEDED(pFourier->Transform(frame)) &&
           SUCCEEDED(pFourier->GetMagnitudes(frame, m_magnitudes.data(), kBins));
}

void CNoiseAnalysisTask::Finish()
{
    if (m_bAbort || !m_pDoc)
        return;
    if (m_outcome == Outcome::TooShort) {
        AppMessageBox(IDS_NOISE_SELECTION_TOO_SHORT);
        return;
    }
    if (m_outcome != Outcome::Measured)
        return;

    CComSafeArray profile = ProfileArray();
    if (!profile.Get())
        return;
    m_pDoc->m_noiseProfile = std::move(profile);

    if (m_bAutomatic) {
        StartNoiseReduction();
        return;
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp->GetProfileInt(kGeneralSection, kShowDialogEntry, 1) == 0)
        return;
    CNoiseAnalysisDlg dlg;
    dlg.DoModal();
    pApp->WriteProfileInt(kGeneralSection, kShowDialogEntry, dlg.m_bDontShow ? 0 : 1);
}

void CNoiseAnalysisTask::StartNoiseReduction()
{
    // The command goes to a frame of the analysed recording, not to the main
    // window: by the time it arrives another recording may be active there.
    POSITION pos = m_pDoc->GetFirstViewPosition();
    CView* pView = pos ? m_pDoc->GetNextView(pos) : nullptr;
    CFrameWnd* pFrame = pView ? pView->GetParentFrame() : nullptr;
    if (pFrame && pFrame->GetSafeHwnd())
        pFrame->PostMessage(WM_COMMAND, MAKEWPARAM(ID_NOISE_REDUCTION, 0), 0);
}

bool CNoiseAnalysisTask::ApplyProfile(IUnknown* pTransform)
{
    CComQIPtr<INoiseProfile> noiseProfile(pTransform);
    if (!noiseProfile || m_outcome != Outcome::Measured)
        return false;
    const CComSafeArray profile = ProfileArray();
    return profile.Get() && SUCCEEDED(noiseProfile->SetProfile(profile.Get()));
}

CComSafeArray CNoiseAnalysisTask::ProfileArray() const
{
    CComSafeArray profile;
    if (FAILED(profile.Create(VT_R4, kBins)))
        return profile;
    bool bCopied = false;
    {
        SafeArrayData<float> values(profile);
        if (values) {
            std::copy(m_profile.begin(), m_profile.end(), values.Data());
            bCopied = true;
        }
    }
    if (!bCopied)
        profile.Destroy();
    return profile;
}
