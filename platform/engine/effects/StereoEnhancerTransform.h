#pragma once
// StereoEnhancerTransform: the Stereo Enhancer effect, which also lets its
// property page read the correlation of its output as it plays
// (IStereoCorrelation, an interface inside the engine only).

#include "effects/StereoEnhancer.h"
#include "effects/TransformBase.h"

struct IStereoCorrelation : IUnknown
{
    // The correlation of the output channels over the last moments, from -1
    // to +1; S_FALSE and 0 while there is nothing to measure (no sound since
    // the transform was reset, silence, or a mono recording).
    virtual HRESULT STDMETHODCALLTYPE GetCorrelation(double* correlation) = 0;
};

extern const IID IID_IStereoCorrelation;

class CStereoEnhancerTransform : public CTransformBase, public IStereoCorrelation
{
public:
    static const TransformDescription kDescription;

    CStereoEnhancerTransform();
    HRESULT FindInterface(REFIID iid, void** object);

    STDMETHODIMP GetCorrelation(double* correlation) override;
};
