#include "effects/ClickFilterTransform.h"

#include "EngineSupport.h"
#include "effects/EffectPageIds.h"

const TransformDescription CClickFilterTransform::kDescription = {
    &CLSID_ClickFilterTransform, "AudioCore.ClickFilterTransform.1", "AudioCore.ClickFilterTransform",
    "Click Filter", {0x087914FB, 0x9904, 0x404A, {0xAF, 0x0D, 0x6F, 0x81, 0x3F, 0x3F, 0x05, 0x01}},
    IDD_CLICK_FILTER_PAGE};

CClickFilterTransform::CClickFilterTransform()
    : CTransformBase(std::make_unique<audiocore::ClickFilter>(), kDescription)
{
}

HRESULT CClickFilterTransform::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IInterpolator)
        return Answer(static_cast<IInterpolator*>(this), object);
    return CTransformBase::FindInterface(iid, object);
}

STDMETHODIMP CClickFilterTransform::Interpolate(SAFEARRAY** block, LONG first, LONG end, LONG channelMask)
{
    if (!block || !*block)
        return E_POINTER;
    return Locked([&] {
        if (!Runner().IsInitialised())
            return E_UNEXPECTED;
        SafeArrayData<float> samples;
        const HRESULT status = samples.Open(*block, VT_R4);
        if (FAILED(status))
            return status;
        if (first < 0 || end <= first)
            return E_INVALIDARG;
        const bool done = audiocore::ClickFilter::InterpolateFrames(
            {samples.Data(), samples.Size()}, std::size_t(Runner().Channels()), std::size_t(first),
            std::size_t(end), std::uint32_t(channelMask));
        return done ? S_OK : E_INVALIDARG;
    });
}
