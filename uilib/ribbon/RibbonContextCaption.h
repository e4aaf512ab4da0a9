#pragma once
// The caption over the tabs of one context's categories (the tools a
// selection brings, say): the context's name on its colour. It spans the
// context's tabs; clicking it opens the context's first category.
#include "ribbon/RibbonBaseElement.h"

class CVaroRibbonContextCaption : public CVaroBaseRibbonElement
{
    DECLARE_DYNAMIC(CVaroRibbonContextCaption)
public:
    CVaroRibbonContextCaption() = default;
    // The context's name and id (kept in the element's data), and its colour 1 to 7.
    CVaroRibbonContextCaption(const char* contextName, UINT contextId, int color);

    // 1 to 7.
    int contextColor = 0;

    UINT GetContextID() const { return static_cast<UINT>(data); }
    SIZE GetRegularSize(HDC dc) override;
    void OnDraw(HDC dc) override;
    void OnLButtonUp(POINT point) override;
    BOOL CanBeAddedToQuickAccessToolbar() const override { return FALSE; }
};
