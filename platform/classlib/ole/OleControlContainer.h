#pragma once
// COleControlContainer: the ActiveX controls of one window (a dialog, a view
// or any parent window). It owns their sites, serves as their in-place
// frame, and finds a site by the control's window or id.
#include <ocidl.h>

#include <memory>
#include <vector>

#include "classlib/core/Object.h"
#include "classlib/ole/OleControlSite.h"

class CWnd;

class COleControlContainer : public CObject
{
    DECLARE_DYNAMIC(COleControlContainer)
public:
    explicit COleControlContainer(CWnd* pWnd);
    ~COleControlContainer() override;

    CWnd* GetWindow() const { return m_pWnd; }
    HWND GetSafeHwnd() const;

    // A new site in this container (owned by it).
    COleControlSite* CreateSite();
    void RemoveSite(COleControlSite* pSite);
    COleControlSite* FindSite(HWND hWndCtrl) const;
    COleControlSite* FindSite(UINT nID) const;

    // The in-place frame handed to the controls.
    IOleInPlaceFrame* GetInPlaceFrame();
    // The control whose in-place active object is current (for keyboard
    // accelerators), or nullptr.
    IOleInPlaceActiveObject* GetActiveObject() const { return m_pActiveObject; }

    // Offers a key message for a control of this container to the active
    // control's accelerators first (dialogs call it before their own
    // keyboard handling); TRUE when the control used it.
    BOOL PreTranslateMessage(MSG* pMsg);

    // The site of any container of the thread whose control owns hWndCtrl.
    static COleControlSite* FindSiteOfWindow(HWND hWndCtrl);

private:
    class XOleInPlaceFrame;
    friend class XOleInPlaceFrame;
    friend class COleControlSite;

    CWnd* m_pWnd;
    std::vector<std::unique_ptr<COleControlSite>> m_sites;
    std::unique_ptr<XOleInPlaceFrame> m_pFrame;
    CComPtr<IOleInPlaceActiveObject> m_pActiveObject;
    COleControlSite* m_pUIActiveSite = nullptr;
};
