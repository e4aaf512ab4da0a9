#include "classlib/ole/OleCntrFrameWnd.h"

IMPLEMENT_DYNAMIC(COleCntrFrameWnd, CFrameWnd)

COleCntrFrameWnd::~COleCntrFrameWnd()
{
    DetachContainerWindow();
}

BOOL COleCntrFrameWnd::AttachContainerWindow(HWND hWnd)
{
    return hWnd && !m_hWnd && SubclassWindow(hWnd);
}

HWND COleCntrFrameWnd::DetachContainerWindow()
{
    return m_hWnd ? UnsubclassWindow() : nullptr;
}
