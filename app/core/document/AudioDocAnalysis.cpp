// Reading the recording's samples directly on the user-interface thread:
// zero crossings, a spectrum at a position and a sampler loop's crossfade.
#include "document/AudioDoc.h"

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/app/WinApp.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/SafeArray.h"

namespace {

const int kSpectrumLength = 2048;
const int kSpectrumBins = kSpectrumLength / 2 + 1;
const long kKaiserWindow = 5;
const float kKaiserBeta = 8.0f;

// Frames [nStart, nStart + nFrames) of every channel, interleaved; empty
// when the read fails.
std::vector<float> ReadFrames(IAudioReader* pReader, int64_t nStart, int64_t nFrames, short nChannels)
{
    std::vector<float> samples;
    CComSafeArray block;
    if (nFrames <= 0 || nChannels < 1 || FAILED(block.Create(VT_R4, static_cast<ULONG>(nFrames * nChannels))) ||
        FAILED(pReader->BeginRead()))
        return samples;
    const HRESULT hr = pReader->ReadBlock(nStart, block.GetAddress());
    pReader->EndRead();
    SafeArrayData<float> data(block);
    if (SUCCEEDED(hr) && data)
        samples.assign(data.Data(), data.Data() + data.Size());
    return samples;
}

bool WriteSamples(IAudioWriter* pWriter, const std::vector<float>& samples)
{
    CComSafeArray block;
    if (FAILED(block.Create(VT_R4, static_cast<ULONG>(samples.size()))))
        return false;
    {
        SafeArrayData<float> data(block);
        if (!data)
            return false;
        std::copy(samples.begin(), samples.end(), data.Data());
    }
    return SUCCEEDED(pWriter->WriteBlock(block.Get()));
}

// Every label, region and sampler loop of an audio object as it was, to be
// put back after an edit that changed only samples.
class CKeptMarkers
{
public:
    explicit CKeptMarkers(IAudioObject* pAudio) : m_labels(pAudio), m_loops(pAudio)
    {
        long nCount = 0;
        if (m_labels && SUCCEEDED(m_labels->GetCount(&nCount))) {
            for (long i = 0; i < nCount; ++i) {
                Label label;
                if (SUCCEEDED(m_labels->Get(i, &label.pos, &label.name)))
                    m_labelList.push_back(std::move(label));
            }
        }
        nCount = 0;
        if (m_loops && SUCCEEDED(m_loops->GetCount(&nCount))) {
            for (long i = 0; i < nCount; ++i) {
                Span span;
                if (SUCCEEDED(m_loops->Get(i, &span.start, &span.end, &span.name)) &&
                    SUCCEEDED(m_loops->GetKind(i, &span.kind)) && SUCCEEDED(m_loops->GetValue(i, &span.count)))
                    m_spanList.push_back(std::move(span));
            }
        }
    }

    void Restore()
    {
        if (m_labels && SUCCEEDED(m_labels->RemoveAll())) {
            for (const Label& label : m_labelList)
                m_labels->Add(label.pos, label.name);
        }
        if (m_loops && SUCCEEDED(m_loops->RemoveAll())) {
            for (const Span& span : m_spanList) {
                if (span.kind == LOOPKIND_SAMPLER)
                    m_loops->AddCounted(span.start, span.end, span.count);
                else
                    m_loops->Add(span.start, span.end, span.name);
            }
        }
    }

private:
    struct Label
    {
        LONGLONG pos = 0;
        CComBSTR name;
    };
    struct Span
    {
        LONGLONG start = 0, end = 0;
        CComBSTR name;
        short kind = LOOPKIND_REGION;
        long count = 0;
    };
    CComQIPtr<ILabelList> m_labels;
    CComQIPtr<ILoopList> m_loops;
    std::vector<Label> m_labelList;
    std::vector<Span> m_spanList;
};

// True when frame i of the first channel is not negative and frame i - 1 is.
bool CrossesAt(const std::vector<float>& samples, short nChannels, size_t i)
{
    return samples[i * nChannels] >= 0.0f && samples[(i - 1) * nChannels] < 0.0f;
}

} // namespace

int64_t CAudioDoc::FindZeroCrossing(int64_t nPosition, int64_t nCount)
{
    CComQIPtr<IAudioReader> reader(m_pAudio);
    long nRate = 0;
    short nChannels = 0;
    if (!reader || FAILED(reader->GetFormat(&nRate, &nChannels)) || nChannels < 1 || nPosition < 0)
        return nPosition;
    CWaitCursor wait;
    if (nCount <= 0) {
        const int64_t nBack = std::min(-nCount, nPosition);
        const int64_t nStart = nPosition - nBack;
        const auto samples = ReadFrames(reader, nStart, nBack + 1, nChannels);
        for (size_t i = samples.size() / nChannels; i-- > 1;) {
            if (CrossesAt(samples, nChannels, i))
                return nStart + static_cast<int64_t>(i);
        }
        return nPosition;
    }
    const int64_t nAhead = std::min(nCount, GetLength() - nPosition);
    // From the frame before the position, so that a crossing right at it counts.
    const int64_t nStart = std::max<int64_t>(nPosition - 1, 0);
    const auto samples = ReadFrames(reader, nStart, nPosition + nAhead - nStart, nChannels);
    const size_t nFrames = samples.size() / nChannels;
    for (size_t i = 1; i < nFrames; ++i) {
        if (CrossesAt(samples, nChannels, i))
            return nStart + static_cast<int64_t>(i);
    }
    return nPosition;
}

std::unique_ptr<float[]> CAudioDoc::ComputeSpectrum(int64_t nPosition)
{
    CComQIPtr<IAudioReader> reader(m_pAudio);
    CComPtr<IFourierTransform> fourier;
    long nRate = 0;
    short nChannels = 0;
    std::vector<float> window(kSpectrumLength);
    if (!reader || FAILED(reader->GetFormat(&nRate, &nChannels)) || nChannels < 1 ||
        FAILED(CreateEngineObject(CLSID_FourierTransform, IID_IFourierTransform, &fourier)) ||
        FAILED(fourier->SetLength(kSpectrumLength)) ||
        FAILED(fourier->FillWindow(kKaiserWindow, window.data(), kSpectrumLength, kKaiserBeta)))
        return nullptr;
    double dWindowSum = 0.0;
    for (float w : window)
        dWindowSum += w;
    // A full-scale sine on a bin comes out at 1.0.
    const float fScale = dWindowSum > 0.0 ? static_cast<float>(32.0 / dWindowSum) : 0.0f;

    const auto samples = ReadFrames(reader, std::max<int64_t>(nPosition, 0), kSpectrumLength, nChannels);
    if (samples.empty())
        return nullptr;
    auto spectrum = std::make_unique<float[]>(static_cast<size_t>(nChannels) * kSpectrumBins);
    std::vector<float> buffer(kSpectrumLength + 2);
    for (short c = 0; c < nChannels; ++c) {
        for (int i = 0; i < kSpectrumLength; ++i)
            buffer[static_cast<size_t>(i)] = samples[static_cast<size_t>(i) * nChannels + c] * fScale;
        if (FAILED(fourier->Multiply(buffer.data(), window.data(), buffer.data(), kSpectrumLength)) ||
            FAILED(fourier->Transform(buffer.data())) ||
            FAILED(fourier->GetMagnitudes(buffer.data(), spectrum.get() + c * kSpectrumBins, kSpectrumBins)))
            return nullptr;
    }
    fourier->Close();
    return spectrum;
}

BOOL CAudioDoc::CrossfadeLoop(int nPercent, const CSection& loop)
{
    // The storage belongs to a running task's worker until it ends.
    if (m_pRunningTask)
        return FALSE;
    CComQIPtr<IAudioReader> reader(m_pAudio);
    CComQIPtr<IAudioWriter> writer(m_pStorage);
    long nRate = 0;
    short nChannels = 0;
    if (!reader || !writer || FAILED(reader->GetFormat(&nRate, &nChannels)) || nChannels < 1)
        return FALSE;
    const int64_t s = loop.m_nStart;
    const int64_t e = loop.m_nEnd;
    const int64_t n = std::min({(e - s) * nPercent / 100, s, GetLength() - e});
    // No room before or after the loop: nothing to fade.
    if (n <= 0 || s < 0)
        return TRUE;

    const auto a = ReadFrames(reader, s - n, n, nChannels);
    const auto b = ReadFrames(reader, s, n, nChannels);
    auto c = ReadFrames(reader, e - n, n, nChannels);
    auto d = ReadFrames(reader, e, n, nChannels);
    const size_t nSamples = static_cast<size_t>(n) * nChannels;
    if (a.size() != nSamples || b.size() != nSamples || c.size() != nSamples || d.size() != nSamples)
        return FALSE;
    for (size_t f = 0; f < static_cast<size_t>(n); ++f) {
        const double x = static_cast<double>(f) / static_cast<double>(n);
        for (size_t k = f * nChannels; k < (f + 1) * nChannels; ++k) {
            // The loop's end turns into what precedes its start, and what
            // follows it starts as the loop's beginning.
            c[k] = static_cast<float>((1.0 - x) * c[k] + x * a[k]);
            d[k] = static_cast<float>((1.0 - x) * b[k] + x * d[k]);
        }
    }

    const bool bWritten = SUCCEEDED(writer->SetFormat(nRate, nChannels)) && SUCCEEDED(writer->BeginWrite()) &&
                          WriteSamples(writer, c) && WriteSamples(writer, d);
    if (FAILED(writer->EndWrite()) || !bWritten) {
        DiscardStorageOutput();
        return FALSE;
    }
    CComPtr<IUnknown> faded = GetStoredOutput();
    if (!faded)
        return FALSE;

    CKeptMarkers markers(m_pAudio);
    if (FAILED(m_pAudio->Delete(e - n, e + n)) || FAILED(m_pAudio->Insert(e - n, faded, 0, 2 * n)))
        return FALSE;
    markers.Restore();
    return TRUE;
}
