#pragma once
// NoiseReductionTransform: the Noise Reduction effect, which takes the noise
// profile of a noise analysis (INoiseProfile).

#include "effects/NoiseReduction.h"
#include "effects/TransformBase.h"

class CNoiseReductionTransform : public CTransformBase, public INoiseProfile
{
public:
    static const TransformDescription kDescription;

    CNoiseReductionTransform();
    HRESULT FindInterface(REFIID iid, void** object);

    // 1025 magnitudes, bin k at k x rate / 2048; anything else is refused.
    STDMETHODIMP SetProfile(SAFEARRAY* profile) override;
};
