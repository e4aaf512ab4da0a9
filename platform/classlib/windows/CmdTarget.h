#pragma once
// The base of every object that receives commands: message maps and the
// OnCmdMsg routing that passes a command from one target to the next.
#include "classlib/core/Exceptions.h"
#include "classlib/core/Object.h"
#include "classlib/ole/CmdTargetOle.h"
#include "classlib/res/FrameworkResource.h"

class CCmdTarget;
class CCmdUI;

// Codes that OnCmdMsg carries besides control notification codes.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)
#define CN_EVENT (-100)
#define CN_OLECOMMAND (-101)
// Check-list box notification (sent by the check-list control wrapper).
#define CLBN_CHKCHANGE 40

// Everything a handler thunk may need from the message it serves.
struct AFX_MSGARGS
{
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT* pResult;
    UINT nID;     // commands and notifications: the sender's id
    int nCode;    // notification code; WM_CTLCOLOR: the control type
    void* pExtra; // CCmdUI* for updates, AFX_NOTIFY* for WM_NOTIFY
};

// Calls the handler of one entry; FALSE means "not handled, go on".
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_MSGARGS& args);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;               // window message, WM_COMMAND, WM_NOTIFY or WM_REFLECT_BASE + message
    UINT nCode;                  // notification code (as a WORD) or 0
    UINT nID;                    // first id of a command or notification range
    UINT nLastID;                // last id of the range
    const UINT* pnRegistered;    // ON_REGISTERED_MESSAGE: the variable holding the message
    AFX_PMSGTHUNK pfn;           // nullptr ends the map
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// What OnCmdMsg hands over for a WM_NOTIFY.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled instead of calling the handler when a caller only asks whether a
// target handles a command.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// The first entry of the map chain that serves the message, or nullptr.
// nCode is the WORD notification code the entry must carry.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;

    // Routes a command, an update request (CN_UPDATE_COMMAND_UI with a
    // CCmdUI), a control notification or a WM_NOTIFY (nCode is
    // MAKELONG(code, WM_NOTIFY), pExtra an AFX_NOTIFY) through this target.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Dispatches to this object's own map only, without routing further.
    BOOL DispatchCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Commands such as the recent-file and OLE-verb ranges have no fixed handler.
    static BOOL IsDynamicCommand(UINT nID);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // --- COM object and automation (implemented in classlib/ole) -------------
    // The object's COM references; the last release calls OnFinalRelease,
    // which deletes the object. Internal*: the object's own count;
    // External*: through the outer object when aggregated.
    DWORD InternalAddRef();
    DWORD InternalRelease();
    HRESULT InternalQueryInterface(const IID* iid, LPVOID* ppvObj);
    DWORD ExternalAddRef();
    DWORD ExternalRelease();
    HRESULT ExternalQueryInterface(const IID* iid, LPVOID* ppvObj);
    LPUNKNOWN GetControllingUnknown();
    // An interface of the interface map, without a new reference.
    LPUNKNOWN GetInterface(const IID* iid);
    virtual void OnFinalRelease();

    // IDispatch over the dispatch map (nullptr until automation is enabled).
    void EnableAutomation();
    LPDISPATCH GetIDispatch(BOOL bAddRef);
    static CCmdTarget* FromIDispatch(LPDISPATCH lpDispatch);
    // Whether the automation caller being served wants a result.
    BOOL IsResultExpected() const { return m_bResultExpected; }

    LONG m_dwRef = 1;
    LPUNKNOWN m_pOuterUnknown = nullptr;
    CCmdTargetInnerUnknown m_xInnerUnknown{this};
    CCmdTargetDispatch m_xDispatch{this};
    BOOL m_bAutomationEnabled = FALSE;
    BOOL m_bResultExpected = TRUE;

protected:
    static const AFX_DISPMAP* GetThisDispatchMap();
    virtual const AFX_DISPMAP* GetDispatchMap() const;
    static const AFX_INTERFACEMAP* GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap();
    virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const;
    friend struct AfxOleMapAccess;
    friend class CCmdTargetDispatch;

public:

protected:
    // Called when no entry of the map serves a command; automation and event
    // sink maps of the OLE layer answer here.
    virtual BOOL OnUnmappedCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

public:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// --- Map declaration and definition ---------------------------------------

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override; \
    friend struct AfxMessageMapAccess;

// Inside the map, ThisClass names the class whose handlers the entries call.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        typedef baseClass TheBaseClass; \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP() \
        {0, 0, 0, 0, nullptr, nullptr}}; \
        static const AFX_MSGMAP messageMap = {&AfxMessageMapAccess::BaseMap<TheBaseClass>, entries}; \
        return &messageMap; \
    }

// Lets a derived map reach its base class's protected map.
struct AfxMessageMapAccess
{
    template <class T>
    static const AFX_MSGMAP* BaseMap() { return T::GetThisMessageMap(); }
};

// One entry whose thunk runs `body` with `self` (ThisClass*) and `a` (the
// AFX_MSGARGS); the thunk reports the message handled.
#define AFX_MSG_ENTRY(message, code, id, lastId, registered, body) \
    {(message), static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id), static_cast<UINT>(lastId), \
     registered, [](CCmdTarget* pTarget, AFX_MSGARGS& a) -> BOOL { \
         ThisClass* self = static_cast<ThisClass*>(pTarget); \
         (void)self; (void)a; \
         body; \
         return TRUE; \
     }},

// An entry whose handler's BOOL result decides whether routing stops.
#define AFX_MSG_ENTRY_EX(message, code, id, lastId, expression) \
    {(message), static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id), static_cast<UINT>(lastId), \
     nullptr, [](CCmdTarget* pTarget, AFX_MSGARGS& a) -> BOOL { \
         ThisClass* self = static_cast<ThisClass*>(pTarget); \
         (void)self; (void)a; \
         return (expression) ? TRUE : FALSE; \
     }},

// --- Commands ---------------------------------------------------------------

#define ON_COMMAND(id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr, self->memberFxn())
#define ON_COMMAND_EX(id, memberFxn) AFX_MSG_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, id, self->memberFxn(a.nID))
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, nullptr, self->memberFxn(a.nID))
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    AFX_MSG_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, idLast, self->memberFxn(a.nID))
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, nullptr, \
                  self->memberFxn(static_cast<CCmdUI*>(a.pExtra)))
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, nullptr, \
                  self->memberFxn(static_cast<CCmdUI*>(a.pExtra)))

// --- Control notifications (WM_COMMAND from a child control) -----------------

#define ON_CONTROL(code, id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, code, id, id, nullptr, self->memberFxn())
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_COMMAND, code, id, idLast, nullptr, self->memberFxn(a.nID))
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_EN_HSCROLL(id, fn) ON_CONTROL(EN_HSCROLL, id, fn)
#define ON_EN_VSCROLL(id, fn) ON_CONTROL(EN_VSCROLL, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SELCANCEL(id, fn) ON_CONTROL(LBN_SELCANCEL, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_CLBN_CHKCHANGE(id, fn) ON_CONTROL(CLBN_CHKCHANGE, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)

// --- WM_NOTIFY --------------------------------------------------------------

#define ON_NOTIFY(code, id, memberFxn) \
    AFX_MSG_ENTRY(WM_NOTIFY, code, id, id, nullptr, \
                  self->memberFxn(static_cast<AFX_NOTIFY*>(a.pExtra)->pNMHDR, \
                                  static_cast<AFX_NOTIFY*>(a.pExtra)->pResult))
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
    AFX_MSG_ENTRY(WM_NOTIFY, code, id, idLast, nullptr, \
                  self->memberFxn(a.nID, static_cast<AFX_NOTIFY*>(a.pExtra)->pNMHDR, \
                                  static_cast<AFX_NOTIFY*>(a.pExtra)->pResult))
#define ON_NOTIFY_EX(code, id, memberFxn) \
    AFX_MSG_ENTRY_EX(WM_NOTIFY, code, id, id, \
                     self->memberFxn(a.nID, static_cast<AFX_NOTIFY*>(a.pExtra)->pNMHDR, \
                                     static_cast<AFX_NOTIFY*>(a.pExtra)->pResult))
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn) \
    AFX_MSG_ENTRY_EX(WM_NOTIFY, code, id, idLast, \
                     self->memberFxn(a.nID, static_cast<AFX_NOTIFY*>(a.pExtra)->pNMHDR, \
                                     static_cast<AFX_NOTIFY*>(a.pExtra)->pResult))

// --- Notifications reflected back to the control that sent them -------------

#define ON_NOTIFY_REFLECT(code, memberFxn) \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, nullptr, \
                  self->memberFxn(reinterpret_cast<NMHDR*>(a.lParam), a.pResult))
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    AFX_MSG_ENTRY_EX(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, \
                     self->memberFxn(reinterpret_cast<NMHDR*>(a.lParam), a.pResult))
#define ON_CONTROL_REFLECT(code, memberFxn) \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, nullptr, self->memberFxn())
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    AFX_MSG_ENTRY_EX(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, self->memberFxn())
#define ON_WM_CTLCOLOR_REFLECT() \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, nullptr, [](CCmdTarget* pTarget, AFX_MSGARGS& a) -> BOOL { \
         HBRUSH brush = static_cast<ThisClass*>(pTarget)->CtlColor( \
             CDC::FromHandle(reinterpret_cast<HDC>(a.wParam)), static_cast<UINT>(a.nCode)); \
         *a.pResult = reinterpret_cast<LRESULT>(brush); \
         return brush != nullptr; \
     }},
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, nullptr, \
                  self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(a.lParam)))
#define ON_WM_MEASUREITEM_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, nullptr, \
                  self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(a.lParam)))
#define ON_WM_HSCROLL_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0, nullptr, \
                  self->HScroll(LOWORD(a.wParam), HIWORD(a.wParam)))
#define ON_WM_VSCROLL_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0, nullptr, \
                  self->VScroll(LOWORD(a.wParam), HIWORD(a.wParam)))

// --- Any message by number --------------------------------------------------

#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, 0, 0, 0, nullptr, *a.pResult = self->memberFxn(a.wParam, a.lParam))
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    AFX_MSG_ENTRY(0xC000, 0, 0, 0, &nMessageVariable, *a.pResult = self->memberFxn(a.wParam, a.lParam))
#define ON_THREAD_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, 0, 0, 0, nullptr, self->memberFxn(a.wParam, a.lParam))
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
    AFX_MSG_ENTRY(0xC000, 0, 0, 0, &nMessageVariable, self->memberFxn(a.wParam, a.lParam))
