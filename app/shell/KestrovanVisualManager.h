#pragma once
// The program's look: the skinned look, whose frame caption it draws only on
// Windows versions before Vista; later versions draw their own captions.
#include "theme/VisualManager2007.h"

class CKestrovanVisualManager : public CVaroVisualManager2007
{
    DECLARE_DYNCREATE(CKestrovanVisualManager)
public:
    CKestrovanVisualManager();

    BOOL IsOwnerDrawCaption() override { return m_bOwnerDrawCaption; }

private:
    BOOL m_bOwnerDrawCaption;
};
