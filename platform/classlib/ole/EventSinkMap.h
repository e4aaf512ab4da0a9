#pragma once
// Event sink maps: events of hosted ActiveX controls, by control id and
// DISPID, reach handlers of the window that holds the controls.
//
//   BEGIN_EVENTSINK_MAP(CLevelDlg, CDialog)
//       ON_EVENT(CLevelDlg, 1001, 1, OnLevelChanged, VTS_I4)
//   END_EVENTSINK_MAP()
//
// A handler returns void, or BOOL where FALSE lets the event go on to the
// next handler of the routing.
#include "classlib/ole/DispatchCall.h"
#include "classlib/ole/DispatchMap.h"

struct AFX_EVENTSINKMAP_ENTRY
{
    UINT nCtrlID;             // 0 ends the map
    DISPID dispid;
    const char* lpszParams;   // VTS_ list
    AFX_PDISPATCHTHUNK pfn;   // the result VARIANT receives the BOOL answer, if any
};

struct AFX_EVENTSINKMAP
{
    const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
    const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

// What a control site hands to OnCmdMsg (nCode CN_EVENT) for one event.
struct AFX_EVENT
{
    DISPID m_dispid;
    DISPPARAMS* m_pDispParams;
    UINT* m_puArgError;
    HRESULT m_hResult; // set when the handler's arguments could not be made
};

#define DECLARE_EVENTSINK_MAP() \
protected: \
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap(); \
    const AFX_EVENTSINKMAP* GetEventSinkMap() const override; \
    friend struct ::AfxOleMapAccess;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass) \
    const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); } \
    const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap() \
    { \
        typedef baseClass TheBaseClass; \
        static const AFX_EVENTSINKMAP_ENTRY entries[] = {

#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams) \
    {static_cast<UINT>(id), dispid, vtsParams, [](CCmdTarget* pTarget, VARIANT* args, VARIANT* result) -> HRESULT { \
         static_assert(sizeof(vtsParams) - 1 == AfxHandlerArgumentCount(&theClass::pfnHandler), \
                       "the VTS_ list and the handler's parameters differ in number"); \
         return AfxDispatchCall(static_cast<theClass*>(pTarget), &theClass::pfnHandler, args, result); \
     }},

#define END_EVENTSINK_MAP() \
        {0, 0, nullptr, nullptr}}; \
        static const AFX_EVENTSINKMAP eventSinkMap = {&AfxOleMapAccess::BaseEventSinkMap<TheBaseClass>, entries}; \
        return &eventSinkMap; \
    }
