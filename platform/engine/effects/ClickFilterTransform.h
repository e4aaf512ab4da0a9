#pragma once
// ClickFilterTransform: the Click Filter effect, which also repairs a given
// range on request (IInterpolator: the program's Interpolate command).

#include "effects/ClickFilter.h"
#include "effects/TransformBase.h"

class CClickFilterTransform : public CTransformBase, public IInterpolator
{
public:
    static const TransformDescription kDescription;

    CClickFilterTransform();
    HRESULT FindInterface(REFIID iid, void** object);

    // Frames relative to the block, end excluded, on the masked channels;
    // the transform must have been told the format with Init.
    STDMETHODIMP Interpolate(SAFEARRAY** block, LONG first, LONG end, LONG channelMask) override;
};
