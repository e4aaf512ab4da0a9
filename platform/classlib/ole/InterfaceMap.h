#pragma once
// Interface maps: the COM interfaces a CCmdTarget answers in
// QueryInterface, each implemented by a nested part that finds its outer
// object through METHOD_PROLOGUE.
//
//   class CApplyTransformDlg : public CDialog
//   {
//       BEGIN_INTERFACE_PART(PropertyPageSite, IPropertyPageSite)
//           STDMETHOD(OnStatusChange)(DWORD flags) override;
//           ...
//       END_INTERFACE_PART(PropertyPageSite)
//       DECLARE_INTERFACE_MAP()
//   };
//   BEGIN_INTERFACE_MAP(CApplyTransformDlg, CDialog)
//       INTERFACE_PART(CApplyTransformDlg, IID_IPropertyPageSite, PropertyPageSite)
//   END_INTERFACE_MAP()
//
//   STDMETHODIMP_(ULONG) CApplyTransformDlg::XPropertyPageSite::AddRef()
//   {
//       METHOD_PROLOGUE(CApplyTransformDlg, PropertyPageSite)
//       return pThis->ExternalAddRef();
//   }
//
// INTERFACE_PART(theClass, iid, Dispatch) answers iid with the object's
// automation IDispatch (an event interface served by the dispatch map).
#include "classlib/ole/DispatchMap.h"

struct AFX_INTERFACEMAP_ENTRY
{
    const IID* piid;                         // nullptr ends the map
    IUnknown* (*pfnGetPart)(CCmdTarget* pTarget);
};

struct AFX_INTERFACEMAP
{
    const AFX_INTERFACEMAP* (*pfnGetBaseMap)();
    const AFX_INTERFACEMAP_ENTRY* lpEntries;
};

#define DECLARE_INTERFACE_MAP() \
protected: \
    static const AFX_INTERFACEMAP* GetThisInterfaceMap(); \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override; \
    friend struct ::AfxOleMapAccess;

#define BEGIN_INTERFACE_MAP(theClass, baseClass) \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const { return GetThisInterfaceMap(); } \
    const AFX_INTERFACEMAP* theClass::GetThisInterfaceMap() \
    { \
        typedef baseClass TheBaseClass; \
        static const AFX_INTERFACEMAP_ENTRY entries[] = {

#define INTERFACE_PART(theClass, iid, localClass) \
    {&(iid), [](CCmdTarget* pTarget) -> IUnknown* { return &static_cast<theClass*>(pTarget)->m_x##localClass; }},

#define END_INTERFACE_MAP() \
        {nullptr, nullptr}}; \
        static const AFX_INTERFACEMAP interfaceMap = {&AfxOleMapAccess::BaseInterfaceMap<TheBaseClass>, entries}; \
        return &interfaceMap; \
    }

// A nested interface part; its IUnknown methods are written by the class
// (usually forwarding to ExternalAddRef/Release/QueryInterface).
#define BEGIN_INTERFACE_PART(localClass, baseInterface) \
    class X##localClass : public baseInterface \
    { \
    public: \
        explicit X##localClass(CCmdTarget* pOuterTarget) : m_pOuterTarget(pOuterTarget) {} \
        STDMETHOD_(ULONG, AddRef)() override; \
        STDMETHOD_(ULONG, Release)() override; \
        STDMETHOD(QueryInterface)(REFIID iid, void** ppvObj) override; \
        CCmdTarget* const m_pOuterTarget;

#define END_INTERFACE_PART(localClass) \
    } m_x##localClass{this};

// Inside a part's method: pThis is the outer object.
#define METHOD_PROLOGUE(theClass, localClass) \
    theClass* pThis = static_cast<theClass*>(m_pOuterTarget); \
    (void)pThis;
#define METHOD_PROLOGUE_EX(theClass, localClass) METHOD_PROLOGUE(theClass, localClass)
