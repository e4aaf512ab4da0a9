// The recording window's commands that process or analyse the selection:
// the engine's effects, the program's own processing, plug-ins, noise
// analysis, the time-frequency maps, the spectrum at the cursor and the
// statistics. The view gathers the selection and the selected channels; the
// document shows the effect's dialog and runs the work as a task.
#include "WaveView.h"

#include <iterator>
#include <memory>

#include "CoreResource.h"
#include "RecordingWindowResource.h"
#include "SpectrumWindow.h"
#include "colormap/CreateMapTask.h"
#include "dialogs/ProgressDlg.h"
#include "dialogs/StatisticsDlg.h"
#include "document/AudioDoc.h"
#include "tasks/NoiseAnalysisTask.h"
#include "tasks/StatisticsTask.h"
#include "classlib/docview/FrameWnd.h"
#include "classlib/windows/CmdUI.h"

namespace {

// ComputeSpectrum's magnitudes per channel.
const int kSpectrumBins = 1025;

struct EffectCommand
{
    UINT nID;
    const CLSID* pClsid;
};

const EffectCommand kEffectCommands[] = {
    {ID_VOLUME_ADJUST, &CLSID_AdjustVolumeTransform},
    {ID_VOLUME_CURVE, &CLSID_VolumeCurveTransform},
    {ID_VOLUME_FADES, &CLSID_FadeTransform},
    {ID_VOLUME_CHANNEL_MIXER, &CLSID_ChannelMixerTransform},
    {ID_EFFECT_DYNAMIC_PROCESSOR, &CLSID_DynamicProcessorTransform},
    {ID_EFFECT_LIMITER, &CLSID_LimiterTransform},
    {ID_EFFECT_MULTIBAND_COMPRESSOR, &CLSID_MultibandCompressorTransform},
    {ID_EFFECT_ECHO, &CLSID_EchoTransform},
    {ID_EFFECT_REVERB, &CLSID_ReverbTransform},
    {ID_EFFECT_FLANGER, &CLSID_FlangerTransform},
    {ID_EFFECT_CHORUS, &CLSID_ChorusTransform},
    {ID_EFFECT_DISTORTION, &CLSID_DistortionTransform},
    {ID_EFFECT_HARMONIZER, &CLSID_HarmonizerTransform},
    {ID_EFFECT_TRANSPOSE, &CLSID_TransposeTransform},
    {ID_EFFECT_TIME_STRETCH, &CLSID_TimeStretchTransform},
    {ID_ENHANCE_CLICK_FILTER, &CLSID_ClickFilterTransform},
    {ID_ENHANCE_DECLIPPER, &CLSID_DeclipperTransform},
    {ID_ENHANCE_PHONO_FILTER, &CLSID_PhonoFilterTransform},
    {ID_ENHANCE_EQUALIZER, &CLSID_EqualizerTransform},
    {ID_ENHANCE_STEREO_ENHANCER, &CLSID_StereoEnhancerTransform},
    {ID_ENHANCE_FREQUENCY_REBIRTH, &CLSID_FrequencyRebirthTransform},
};

void DeleteRows(CStatisticsTable& rows)
{
    while (!rows.IsEmpty())
        delete rows.RemoveHead();
}

} // namespace

bool CWaveView::CanApplyEffect()
{
    return HasSelection() && !GetDocument()->m_pRunningTask && !IsPlaying();
}

void CWaveView::OnEffect(UINT nID)
{
    if (!CanApplyEffect())
        return;
    for (const EffectCommand& command : kEffectCommands) {
        if (command.nID == nID) {
            GetDocument()->ApplyTransform(*command.pClsid, GetSelection(), GetChannelMask());
            return;
        }
    }
}

void CWaveView::OnNoiseReduction()
{
    if (CanApplyEffect())
        GetDocument()->ApplyNoiseReduction(GetSelection(), GetChannelMask());
}

void CWaveView::OnNormalize()
{
    if (CanApplyEffect())
        GetDocument()->Normalize(GetSelection(), GetChannelMask());
}

void CWaveView::OnRemoveDCOffset()
{
    if (CanApplyEffect())
        GetDocument()->RemoveDCOffset(GetSelection(), GetChannelMask());
}

void CWaveView::OnReverse()
{
    if (CanApplyEffect())
        GetDocument()->Reverse(GetSelection(), GetChannelMask());
}

void CWaveView::OnPlugIn(UINT nID)
{
    if (CanApplyEffect())
        GetDocument()->ApplyPlugIn(nID, GetSelection(), GetChannelMask());
}

// Offered, like the other effects, but no effect of the engine serves them.
void CWaveView::OnEffectWithoutEngine() {}

bool CWaveView::CanInterpolate()
{
    const CSection selection = GetSelection();
    const int64_t nLength = selection.m_nEnd - selection.m_nStart;
    return nLength > 0 && nLength < GetDocument()->GetSampleRate() / 10;
}

void CWaveView::OnInterpolate()
{
    if (CanInterpolate())
        GetDocument()->InterpolateSection(GetSelection(), GetChannelMask());
}

void CWaveView::OnUpdateInterpolate(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanInterpolate());
}

void CWaveView::OnNoiseAnalysis()
{
    if (HasSelection())
        StartTask(std::make_unique<CNoiseAnalysisTask>(GetSelection(), GetDocument(), GetChannelMask(), false));
}

void CWaveView::OnAutomaticNoiseReduction()
{
    if (CanApplyEffect())
        StartTask(std::make_unique<CNoiseAnalysisTask>(GetSelection(), GetDocument(), GetChannelMask(), true));
}

void CWaveView::OnSpectrogram()
{
    if (HasSelection())
        StartTask(std::make_unique<CCreateMapTask>(GetDocument(), GetSelection(), CCreateMapTask::Spectrogram));
}

void CWaveView::OnWaveletTransform()
{
    if (HasSelection())
        StartTask(std::make_unique<CCreateMapTask>(GetDocument(), GetSelection(), CCreateMapTask::Wavelet));
}

void CWaveView::OnSpectrumAnalyzer()
{
    CAudioDoc* pDoc = GetDocument();
    if (GetLength() <= 0)
        return;
    std::unique_ptr<float[]> pSpectrum = pDoc->ComputeSpectrum(GetCursorPosition());
    if (!pSpectrum)
        return;
    CString title;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->GetWindowText(title);
    OpenSpectrumWindow(title, std::move(pSpectrum), kSpectrumBins, pDoc->GetSampleRate(), pDoc->GetChannelCount());
}

void CWaveView::OnStatistics()
{
    if (!HasSelection())
        return;
    const CSection selection = GetSelection();
    CStatisticsTable rows;
    {
        CStatisticsTask task(GetDocument()->m_pAudio, &rows, selection);
        CProgressDlg progress(&task, this);
        if (progress.DoModal() == IDOK) {
            CStatisticsDlg dlg(&rows, this);
            dlg.DoModal();
        }
    }
    DeleteRows(rows);
}
