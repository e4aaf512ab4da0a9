#pragma once
// Dispatch maps: the methods a CCmdTarget offers through its IDispatch,
// called by DISPID without a type library (EnableAutomation first).
//
//   class CAudioDoc : public CDocument
//   {
//       void OnStoreUndo(LPCSTR name, LPUNKNOWN state);
//       DECLARE_DISPATCH_MAP()
//   };
//   BEGIN_DISPATCH_MAP(CAudioDoc, CDocument)
//       DISP_FUNCTION_ID(CAudioDoc, "FireStoreUndo", 1, OnStoreUndo, VT_EMPTY, VTS_BSTR VTS_UNKNOWN)
//   END_DISPATCH_MAP()
//
// A VTS_BSTR argument reaches a BSTR parameter as it came, an LPCSTR
// parameter converted to the ANSI code page.
#include "classlib/ole/CmdTargetOle.h"
#include "classlib/ole/DispatchCall.h"

struct AFX_DISPMAP_ENTRY
{
    LPCSTR lpszName;          // nullptr ends the map
    DISPID lDispID;
    const char* lpszParams;   // VTS_ list
    VARTYPE vtResult;         // VT_EMPTY: no result
    AFX_PDISPATCHTHUNK pfn;
};

struct AFX_DISPMAP
{
    const AFX_DISPMAP* (*pfnGetBaseMap)();
    const AFX_DISPMAP_ENTRY* lpEntries;
};

#define DECLARE_DISPATCH_MAP() \
protected: \
    static const AFX_DISPMAP* GetThisDispatchMap(); \
    const AFX_DISPMAP* GetDispatchMap() const override; \
    friend struct ::AfxOleMapAccess;

#define BEGIN_DISPATCH_MAP(theClass, baseClass) \
    const AFX_DISPMAP* theClass::GetDispatchMap() const { return GetThisDispatchMap(); } \
    const AFX_DISPMAP* theClass::GetThisDispatchMap() \
    { \
        typedef baseClass TheBaseClass; \
        static const AFX_DISPMAP_ENTRY entries[] = {

// The parameter list must match the handler's parameters in number.
#define DISP_FUNCTION_ID(theClass, szExternalName, dispid, pfnMember, vtRetVal, vtsParams) \
    {szExternalName, dispid, vtsParams, vtRetVal, [](CCmdTarget* pTarget, VARIANT* args, VARIANT* result) -> HRESULT { \
         static_assert(sizeof(vtsParams) - 1 == AfxHandlerArgumentCount(&theClass::pfnMember), \
                       "the VTS_ list and the handler's parameters differ in number"); \
         return AfxDispatchCall(static_cast<theClass*>(pTarget), &theClass::pfnMember, args, result); \
     }},

#define END_DISPATCH_MAP() \
        {nullptr, 0, nullptr, VT_EMPTY, nullptr}}; \
        static const AFX_DISPMAP dispatchMap = {&AfxOleMapAccess::BaseDispatchMap<TheBaseClass>, entries}; \
        return &dispatchMap; \
    }
