#pragma once
// A wrapper around a container's frame window while a server's object is
// in-place active in it: the server's bars dock there and the wrapper sees
// the window's messages. The window stays the container's: the wrapper lets
// it go unharmed when it is deleted.
#include "classlib/docview/FrameWnd.h"

class COleIPFrameWnd;

class COleCntrFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(COleCntrFrameWnd)
public:
    explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : m_pInPlaceFrame(pInPlaceFrame) {}
    ~COleCntrFrameWnd() override;

    // Takes the container's window over (its messages pass here first).
    BOOL AttachContainerWindow(HWND hWnd);
    // Gives the window back to the container, as it was.
    HWND DetachContainerWindow();

    COleIPFrameWnd* m_pInPlaceFrame;

protected:
    // The container's window keeps its own behaviour: no frame handling of the class library here.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return DefWindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {}
};
