#include "effects/StereoEnhancerTransform.h"

#include "effects/EffectPageIds.h"

// {02D206D5-3A2B-4819-860D-BE80E5F94AAE}
const IID IID_IStereoCorrelation = {0x02D206D5, 0x3A2B, 0x4819, {0x86, 0x0D, 0xBE, 0x80, 0xE5, 0xF9, 0x4A, 0xAE}};

const TransformDescription CStereoEnhancerTransform::kDescription = {
    &CLSID_StereoEnhancerTransform, "AudioCore.StereoEnhancerTransform.1", "AudioCore.StereoEnhancerTransform",
    "Stereo Enhancer", {0xD38C8C6C, 0x2EE0, 0x43EF, {0xAE, 0x07, 0x6A, 0x8E, 0x1D, 0xDE, 0x70, 0x3B}},
    IDD_STEREO_ENHANCER_PAGE};

CStereoEnhancerTransform::CStereoEnhancerTransform()
    : CTransformBase(std::make_unique<audiocore::StereoEnhancer>(), kDescription)
{
}

HRESULT CStereoEnhancerTransform::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_IStereoCorrelation)
        return Answer(static_cast<IStereoCorrelation*>(this), object);
    return CTransformBase::FindInterface(iid, object);
}

STDMETHODIMP CStereoEnhancerTransform::GetCorrelation(double* correlation)
{
    if (!correlation)
        return E_POINTER;
    *correlation = 0.0;
    return Locked([&] {
        const auto& effect = static_cast<audiocore::StereoEnhancer&>(Runner().GetEffect());
        const std::optional<double> measured = effect.Correlation();
        if (!measured)
            return S_FALSE;
        *correlation = *measured;
        return S_OK;
    });
}
