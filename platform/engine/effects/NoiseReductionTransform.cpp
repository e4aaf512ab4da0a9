#include "effects/NoiseReductionTransform.h"

#include "EngineSupport.h"
#include "effects/EffectPageIds.h"

const TransformDescription CNoiseReductionTransform::kDescription = {
    &CLSID_NoiseReductionTransform, "AudioCore.NoiseReductionTransform.1", "AudioCore.NoiseReductionTransform",
    "Noise Reduction", {0x4D742A8A, 0xB9EA, 0x4C06, {0x9A, 0xC6, 0x8C, 0x74, 0x98, 0xA4, 0x94, 0x3C}},
    IDD_NOISE_REDUCTION_PAGE};

CNoiseReductionTransform::CNoiseReductionTransform()
    : CTransformBase(std::make_unique<audiocore::NoiseReduction>(), kDescription)
{
}

HRESULT CNoiseReductionTransform::FindInterface(REFIID iid, void** object)
{
    if (iid == IID_INoiseProfile)
        return Answer(static_cast<INoiseProfile*>(this), object);
    return CTransformBase::FindInterface(iid, object);
}

STDMETHODIMP CNoiseReductionTransform::SetProfile(SAFEARRAY* profile)
{
    if (!profile)
        return E_POINTER;
    return Locked([&] {
        SafeArrayData<float> values;
        const HRESULT status = values.Open(profile, VT_R4);
        if (FAILED(status))
            return status;
        auto& effect = static_cast<audiocore::NoiseReduction&>(Runner().GetEffect());
        return effect.SetProfile({values.Data(), values.Size()}) ? S_OK : E_INVALIDARG;
    });
}
