#include "tasks/TransformTask.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "CoreResource.h"
#include "classlib/com/ComBSTR.h"
#include "classlib/com/Conversion.h"
#include "plugins/PlugInFailure.h"

namespace {

// A block an effect hands back is only used when it holds float samples in
// one dimension.
bool IsUsableBlock(SAFEARRAY* pArray)
{
    VARTYPE type = VT_EMPTY;
    return SafeArrayGetDim(pArray) == 1 && SafeArrayGetElemsize(pArray) == sizeof(float) &&
           SUCCEEDED(SafeArrayGetVartype(pArray, &type)) && type == VT_R4;
}

} // namespace

CTransformTask::CTransformTask(IUnknown* pSource, IAudioWriter* pDestination, IAudioTransform* pTransform,
                               const CSection& section, int nChannelMask)
    : CSourceWriterTask(pSource, pDestination, section, static_cast<uint32_t>(nChannelMask), section.m_nStart,
                        IDS_PROCESSING)
{
    AddTransform(pTransform);
}

CTransformTask::~CTransformTask()
{
    StopWorker();
}

void CTransformTask::AddTransform(IAudioTransform* pTransform)
{
    if (pTransform)
        m_transforms.emplace_back(pTransform);
}

CString CTransformTask::GetName()
{
    if (!m_strName.IsEmpty())
        return m_strName;
    if (m_transforms.size() >= 2 || m_transforms.empty())
        return CSourceWriterTask::GetName();
    CComBSTR name;
    if (FAILED(m_transforms.front()->GetName(&name)) || !name)
        return CString();
    return CString(WideToAnsi(std::wstring_view(name, SysStringLen(name))).c_str());
}

bool CTransformTask::Stream(CBlockStream& stream, long nRate, short nChannels)
{
    if (!PrepareTransforms(nRate, nChannels))
        return false;
    const bool bPartial = !SelectsAll(nChannels);
    const int64_t nEnd = m_section.m_nEnd;
    CComSafeArray block, unprocessed;
    if (!stream.SizeBlock(block, CBlockStream::kBlockFrames))
        return false;

    int64_t nWritePos = m_section.m_nStart;
    m_nPosition = m_section.m_nStart;
    bool bOk = true;
    while (bOk && !m_bAbort && m_nPosition < nEnd) {
        const int64_t nFrames = std::min<int64_t>(CBlockStream::kBlockFrames, nEnd - m_nPosition);
        bOk = stream.SizeBlock(block, nFrames) && stream.Read(m_nPosition, block);
        if (!bOk)
            break;
        m_nPosition += stream.FramesIn(block);
        bOk = ProcessBlock(block);
        if (bOk && bPartial) {
            bOk = RestoreFrom(stream, nWritePos, block, unprocessed, nChannels);
            nWritePos += stream.FramesIn(unprocessed);
        }
        if (bOk && block.GetCount() > 0)
            bOk = stream.Write(block);
    }
    // The tail is written also after an abort: the effect has taken the
    // frames already written. A failed run's result is refused anyway.
    const bool bTail = bOk && WriteTail(stream, nWritePos, unprocessed, nChannels);
    return bTail && !m_bAbort && m_nPosition >= nEnd;
}

bool CTransformTask::PrepareTransforms(long nRate, short nChannels)
{
    // An effect that was never told the format would process garbage.
    for (auto& transform : m_transforms) {
        if (FAILED(transform->Init(nRate, nChannels)) || FAILED(transform->Reset())) {
            NoteEffectFailure();
            return false;
        }
    }
    return !m_transforms.empty();
}

bool CTransformTask::ProcessBlock(CComSafeArray& block)
{
    for (auto& transform : m_transforms) {
        if (block.GetCount() == 0)
            return true;
        CComSafeArray result;
        // A refusing effect must not pass its input off as its output.
        if (FAILED(transform->Process(block.GetAddress(), result.GetAddress()))) {
            NoteEffectFailure();
            return false;
        }
        if (!result.Get())
            continue;   // processed in place
        if (IsUsableBlock(result.Get()))
            block = std::move(result);
        else
            block.Destroy();
    }
    return true;
}

bool CTransformTask::RestoreFrom(CBlockStream& stream, int64_t nPos, CComSafeArray& block,
                                 CComSafeArray& unprocessed, short nChannels)
{
    const int64_t nLeft = std::max<int64_t>(0, m_section.m_nEnd - nPos);
    const int64_t nFrames = std::min<int64_t>(stream.FramesIn(block), nLeft);
    if (!stream.SizeBlock(unprocessed, nFrames) || (nFrames > 0 && !stream.Read(nPos, unprocessed)))
        return false;
    RestoreUnmaskedChannels(block, unprocessed, nChannels, m_nChannelMask);
    return true;
}

bool CTransformTask::WriteTail(CBlockStream& stream, int64_t nWritePos, CComSafeArray& unprocessed,
                               short nChannels)
{
    // Only the last effect is flushed: the tails of earlier ones would have
    // to pass through the effects after them.
    CComSafeArray tail;
    if (FAILED(m_transforms.back()->Flush(tail.GetAddress()))) {
        NoteEffectFailure();
        return false;
    }
    if (!tail.Get() || !IsUsableBlock(tail.Get()) || tail.GetCount() == 0)
        return true;
    // The tail continues the output where it stands: an effect that holds
    // back frames (latency) gives them back here, and the unselected
    // channels must go on with the frames that belong there. Beyond the
    // range they are silent.
    if (!SelectsAll(nChannels) && !RestoreFrom(stream, nWritePos, tail, unprocessed, nChannels))
        return false;
    return stream.Write(tail);
}

void CTransformTask::NoteEffectFailure()
{
    m_strFault = TakePlugInFault();
    m_bEffectFailed = true;
}

void CTransformTask::Finish()
{
    if (!m_bEffectFailed || m_bAbort)
        return;
    ShowPlugInFailure(GetName(), m_strFault);
}

void CTransformTask::RestoreUnmaskedChannels(CComSafeArray& processed, const CComSafeArray& unprocessed,
                                             short nChannels, uint32_t nMask)
{
    if (nChannels < 1)
        return;
    SafeArrayData<float> target(processed);
    if (!target)
        return;
    SafeArrayData<float> source(unprocessed);
    const size_t nProcessed = target.Size() / nChannels;
    const size_t nUnprocessed = source ? source.Size() / nChannels : 0;
    for (size_t i = 0; i < nProcessed; ++i) {
        for (short c = 0; c < nChannels; ++c) {
            if ((nMask >> (c % 32) & 1u) != 0)
                continue;
            const size_t k = i * nChannels + c;
            target[k] = i < nUnprocessed ? source[k] : 0.0f;
        }
    }
}
